// The crash corpus: the committed in-subset programs parse cleanly, and seeded mutations of them
// (byte and token deletions, duplications and swaps, truncations, invalid bytes, nesting bombs)
// parse to the end without a crash, a leak or an assertion, whatever they give.
#include "ansiC_test_support.h"
#include "qor_test_ctestVariables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <random>
#include <string>
#include <vector>

namespace {

class AnsiCCorpus : public ansiCTest::StartedLanguage {};

std::string corpusFolder() { return qorTest::testDataPath("qor_language/corpus"); }

// The committed corpus holds this many programs or more: a folder with fewer is not the corpus, and a
// loop over its files would check nothing.
const size_t CORPUS_FILES_AT_LEAST = 5;

std::vector<std::pair<std::string, std::string>> corpusFiles()
{
    std::vector<std::pair<std::string, std::string>> files;
    const std::string folder = corpusFolder();
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return files;
    while (dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() < 3 || name.substr(name.size() - 2) != ".c") continue;
        FILE* file = fopen((folder + "/" + name).c_str(), "rb");
        if (file == nullptr) continue;
        std::string text;
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, read);
        fclose(file);
        files.emplace_back(name, text);
    }
    closedir(directory);
    return files;
}

// Parses text to the end; the parse may fail only for a block nested too deep.
void parseToTheEnd(const std::string& text)
{
    ansiCTest::CParser c(text);
    testing::internal::CaptureStdout();
    c.parse();
    if (c.unit() != nullptr) ansiCTest::jsonOf(c.unit());
    testing::internal::GetCapturedStdout();
}

// One seeded change of text.
std::string mutate(const std::string& text, std::mt19937& random)
{
    if (text.empty()) return text;
    std::uniform_int_distribution<size_t> position(0, text.size() - 1);
    const size_t at = position(random), length = 1 + random() % 16;
    std::string mutated = text;
    switch (random() % 7) {
    case 0: return mutated.erase(at, length);
    case 1: return mutated.insert(at, text.substr(position(random), length));
    case 2: {
        const size_t other = position(random);
        std::swap(mutated[at], mutated[other]);
        return mutated;
    }
    case 3: return mutated.substr(0, at);
    case 4: return mutated.insert(at, 1, static_cast<char>(0x80 + random() % 0x80));
    case 5: return mutated.insert(at, std::string(2000, "({[-!"[random() % 5]));
    default: {
        // A token's worth of text repeated: "a+" chains, ";" runs, "else" without "if".
        static const char* const pieces[] = {"a+", ";", "else ", "case 1:", "int ", "*", "}", "{", "(int)", "x[1]"};
        std::string run;
        for (size_t i = 0; i < 200; ++i) run += pieces[random() % 10];
        return mutated.insert(at, run);
    }
    }
}

} // namespace

TEST_F(AnsiCCorpus, InSubsetProgramsParseWithoutDiagnostics)
{
    const auto files = corpusFiles();
    ASSERT_GE(files.size(), CORPUS_FILES_AT_LEAST) << corpusFolder();
    for (const auto& file : files) {
        ansiCTest::CParser c(file.second);
        ASSERT_TRUE(c.parse()) << file.first;
        EXPECT_FALSE(c.unit()->m_errorState) << file.first << "\n" << c.messages();
        // Every top-level item is a declaration or a function definition.
        for (auto it = c.body().beginConst(); it != c.body().endConst(); ++it) {
            const unsigned int kind = (*it)->getKind();
            EXPECT_TRUE(kind == qor::QOR_AST_NODE_KIND_FUNCTION_DEFINITION ||
                        kind == qor::QOR_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION)
                << file.first << ": " << ansiCTest::describe(*it);
        }
    }
}

TEST_F(AnsiCCorpus, MutationsParseToTheEnd)
{
    std::mt19937 random(20261217);
    const auto files = corpusFiles();
    ASSERT_GE(files.size(), CORPUS_FILES_AT_LEAST) << corpusFolder();
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        std::string text = file.second;
        for (int round = 0; round < 12; ++round) {
            // Mutations pile up, then start again from the file.
            text = round % 4 == 0 ? mutate(file.second, random) : mutate(text, random);
            parseToTheEnd(text);
        }
    }
}

TEST_F(AnsiCCorpus, RandomBytesParseToTheEnd)
{
    std::mt19937 random(7);
    for (int round = 0; round < 32; ++round) {
        std::string bytes(1 + random() % 256, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        parseToTheEnd(bytes);
    }
}
