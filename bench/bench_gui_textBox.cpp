// Text box editing at the middle of a 10,000-character UTF-8 text (two-byte characters): a character
// typed and taken back with Backspace, beside std::string inserting and erasing the same bytes.
#include "bench_project_support.h"
#include "qor_textBox.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const size_t CHARACTERS = 10000;

std::string middleText()
{
    std::string text;
    for (size_t i = 0; i < CHARACTERS; ++i) text += "\xC3\xA9";
    return text;
}

void BM_TextBoxInsertDeleteMiddle(benchmark::State& state)
{
    startProject();
    qor::TextBoxWidget2D<float> box;
    box.setText(qor::String(middleText()));
    const uint32_t middle = static_cast<uint32_t>(CHARACTERS); // byte offset of character 5,000
    for (auto _ : state) {
        box.setSelectionStartPositionInBytes(middle);
        box.setSelectionEndPositionInBytes(middle);
        box.m_positions.cursor = middle;
        box.insertUnicode16Character(0x20AC);
        box.deleteCharacter(0);
        benchmark::DoNotOptimize(box.getTextByRef()->m_data);
    }
}
BENCHMARK(BM_TextBoxInsertDeleteMiddle);

void BM_StdStringInsertEraseMiddle(benchmark::State& state)
{
    std::string text = middleText();
    const size_t middle = CHARACTERS;
    for (auto _ : state) {
        text.insert(middle, "\xE2\x82\xAC");
        text.erase(middle, 3);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_StdStringInsertEraseMiddle);

} // namespace
