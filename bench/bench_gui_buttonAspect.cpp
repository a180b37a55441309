// The full aspect publication of 200 buttons (the 35 variables every unfolding writes) into instance
// elements bound to a template that declares them, beside the same 35 values stored by name into a
// std::unordered_map per button.
#include "bench_support.h"
#include "qor_applicationData.h"
#include "qor_button.h"
#include "qor_projectMain.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace {

const int BUTTON_COUNT = 200;

void startProject()
{
    // Initialised on the first call only; later pages reuse the same registry, which lives until
    // the program ends.
    static qor::ApplicationData* data = [] {
        qor::ApplicationData* created = benchSupport::newApplicationData();
        created->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
        created->projectInitialize();
        return created;
    }();
    (void)data;
}

template <class V>
void declare(qor::IDynamicTemplate2D<float>* declaring, const char* name)
{
    // Creates a descriptor for values of type V and gives it to the template. The local reference
    // is dropped after the push, so from then on the template keeps the descriptor alive.
    qor::IVariableDescriptor<V>* descriptor = qor_createObject<qor::IVariableDescriptor<V> >();
    descriptor->setName(qor::String(name));
    declaring->pushBackVariableDescriptor(descriptor);
    descriptor->release();
}

// 200 buttons with a caption and two icons, each bound to the template and unfolded.
struct ButtonPage {
    // The order matters: the content and all the variables are in place in the template before the
    // first button is bound to it.
    ButtonPage()
    {
        startProject();
        m_template = qor_createObject<qor::IDynamicTemplate2D<float> >();
        qor::IElement2D<float>* content = qor_createObject<qor::IElement2D<float> >();
        m_template->setContent(content);
        // The raw pointer is still cloned below for each button, which relies on the template
        // holding the content after this release.
        content->release();
        for (const char* name : {"Text.String", "Text.Font.Family", "Shortcut.Text.String"})
            declare<qor::String>(m_template, name);
        for (const char* name : {"Text.Color", "Icon.Color"}) declare<qor::ColorRGBA<float> >(m_template, name);
        for (const char* name : {"Text.Font.Size", "Text.X", "Icon.Width", "Icon.Height"})
            declare<float>(m_template, name);
        for (const char* name : {"Text.Font.Bold", "Text.Font.Italic", "Text.Font.Underline", "Text.Font.StrikeOut",
                                 "Text.Font.Raster", "Icon.Image.Visible"})
            declare<unsigned char>(m_template, name);
        // Each icon situation adds an image and a sub-image variable. With the 15 names declared
        // above, ten situations make the 35 values that the item counts use.
        for (unsigned int situation = 0; situation < qor::ICON_REFERENCE_COUNT; ++situation) {
            declare<guid_t>(m_template, qor::iconSituation(situation).m_image);
            declare<unsigned int>(m_template, qor::iconSituation(situation).m_subImage);
        }
        guid_t icon;
        icon.fromString("00000000-0000-0000-0000-000000000007");
        for (int index = 0; index < BUTTON_COUNT; ++index) {
            qor::ButtonWidget2D<float>* button = new qor::ButtonWidget2D<float>();
            // The reference is bound directly to the template object, with no resource lookup
            // involved.
            button->getMutableReference().refObject(m_template, guid_t());
            button->getMutableReference().setDirty(0);
            // Each button gets its own copy of the content, so the values published by one button
            // do not land in the aspect of another. The local reference goes once the button has
            // been given the copy.
            qor::IObject* unfolded = content->clone();
            button->setUnfoldedAspect(dynamic_cast<qor::IElement2D<float>*>(unfolded));
            unfolded->release();
            // Captions run from "Button 0" to "Button 199", so the text differs from button to
            // button.
            button->setText(qor::String("Button ") + qor::String(std::to_string(index).c_str()));
            button->setIconImageGUID(icon);
            button->setIconSelectedImageGUID(icon);
            m_buttons.push_back(button);
        }
    }
    ~ButtonPage()
    {
        // The page owns the creation reference of each button and of the template. The buttons,
        // which refer to the template, are released before it.
        for (qor::ButtonWidget2D<float>* button : m_buttons) button->release();
        m_template->release();
    }

    qor::IDynamicTemplate2D<float>* m_template;
    std::vector<qor::ButtonWidget2D<float>*> m_buttons;
};

void BM_ButtonAspectUpdate200(benchmark::State& state)
{
    // Building the page stays outside the timed loop. Nothing changes between iterations, so each
    // one publishes the same values again.
    ButtonPage page;
    for (auto _ : state)
        for (qor::ButtonWidget2D<float>* button : page.m_buttons) button->updateButtonAspect();
    // One iteration counts 200 x 35 = 7,000 items, which makes the rate one of values, not of
    // buttons.
    state.SetItemsProcessed(state.iterations() * BUTTON_COUNT * 35);
}
BENCHMARK(BM_ButtonAspectUpdate200);

// The peer: the same 35 values by name into a hash map per button.
typedef std::variant<std::string, float, bool, uint32_t, std::array<float, 4>, std::array<unsigned char, 16> > Value;

void BM_StdUnorderedMap35Values200(benchmark::State& state)
{
    // The maps outlive the iterations: the first pass inserts the keys, and later passes find them
    // and overwrite the values.
    std::vector<std::unordered_map<std::string, Value> > buttons(BUTTON_COUNT);
    // The order of the names is tied to the writes in the loop below, which take them by position:
    // a name added or moved here needs the same change there.
    std::vector<std::string> names = {"Text.String", "Text.Color", "Text.Font.Family", "Text.Font.Size",
                                      "Text.Font.Bold", "Text.Font.Italic", "Text.Font.Underline",
                                      "Text.Font.StrikeOut", "Text.Font.Raster", "Shortcut.Text.String", "Text.X",
                                      "Icon.Width", "Icon.Height", "Icon.Color"};
    for (unsigned int situation = 0; situation < qor::ICON_REFERENCE_COUNT; ++situation) {
        names.push_back(qor::iconSituation(situation).m_image);
        names.push_back(qor::iconSituation(situation).m_subImage);
    }
    names.push_back("Icon.Image.Visible");
    const std::array<unsigned char, 16> guid{};
    for (auto _ : state)
        for (int index = 0; index < BUTTON_COUNT; ++index) {
            std::unordered_map<std::string, Value>& values = buttons[index];
            // Walks through names in step with the writes: 0 to 3 are the text, its colour, font
            // family and size, 4 to 8 the font flags, 9 the shortcut text, 10 to 12 the sizes and
            // 13 the icon colour. The icon pairs start at 14.
            size_t at = 0;
            values[names[at++]] = std::string("Button");
            values[names[at++]] = std::array<float, 4>{0, 0, 0, 1};
            values[names[at++]] = std::string("Liberation Sans");
            values[names[at++]] = 10.0f;
            for (int flag = 0; flag < 5; ++flag) values[names[at++]] = false;
            values[names[at++]] = std::string();
            for (int size = 0; size < 3; ++size) values[names[at++]] = 16.0f;
            values[names[at++]] = std::array<float, 4>{1, 1, 1, 1};
            // Takes two names per situation, image first, in the order they were appended above.
            // Ten situations use positions 14 to 33, which leaves 34 for the last flag.
            for (unsigned int situation = 0; situation < qor::ICON_REFERENCE_COUNT; ++situation) {
                values[names[at++]] = guid;
                values[names[at++]] = uint32_t(0xFFFFFFFE);
            }
            values[names[at++]] = true;
            benchmark::DoNotOptimize(values);
        }
    state.SetItemsProcessed(state.iterations() * BUTTON_COUNT * 35);
}
BENCHMARK(BM_StdUnorderedMap35Values200);

} // namespace
