// Instance element hot paths beside their peers: a typed aspect-variable setter that stores and
// pushes along three propagation paths into the unfolded copy, beside the same three paths set on
// the unfolded copy directly; a feedback read of a rect beside reading the rect through a variable
// reference.
#include "bench_support.h"
#include "qor_applicationData.h"
#include "qor_instance.h"
#include "qor_projectMain.h"
#include "qor_variableReference.h"

#include <benchmark/benchmark.h>

namespace {

// The static is initialised by a lambda, so the registry is made and the module started on the
// first call; later calls only pass the guard. Each bench reaches this through its fixture, in
// whatever order or selection the benches run.
void startProject()
{
    static qor::ApplicationData* data = [] {
        qor::ApplicationData* created = benchSupport::newApplicationData();
        // The entry point has to be in the table before projectInitialize() is called on the next
        // line.
        created->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
        created->projectInitialize();
        return created;
    }();
    (void)data;
}

// A bound and unfolded 2D instance of a template whose content has three captions; "Caption.Index"
// reaches the index of each, "Temp.Crop" is the first caption's crop rect.
struct UnfoldedInstance {
    // The order matters: the template gets its content and both descriptors first, then the
    // instance is bound to it, and only then is the aspect unfolded.
    UnfoldedInstance()
    {
        startProject();
        m_template = qor_createObject<qor::IDynamicTemplate2D<float> >();
        qor::IElement2D<float>* content = qor_createObject<qor::IElement2D<float> >();
        const char* names[] = {"CaptionA", "CaptionB", "CaptionC"};
        for (const char* name : names) {
            qor::IElement2D<float>* caption = qor_createObject<qor::IElement2D<float> >();
            caption->setName(qor::String(name));
            content->pushBack(caption);
            // The content holds the caption from here on, so the reference from creation is given
            // up.
            caption->release();
        }
        m_template->setContent(content);
        content->release();
        qor::IVariableDescriptor<unsigned int>* index = qor_createObject<qor::IVariableDescriptor<unsigned int> >();
        index->setName(qor::String("Caption.Index"));
        // One set of "Caption.Index" fans out over these paths: a value of 7 goes to the index of
        // CaptionA, CaptionB and CaptionC.
        for (const char* path : {"nodes[CaptionA].index", "nodes[CaptionB].index", "nodes[CaptionC].index"})
            index->pushBackPropagationPath(qor::String(path));
        m_template->pushBackVariableDescriptor(index);
        index->release();
        qor::IVariableDescriptor<qor::Rect<float> >* crop =
            qor_createObject<qor::IVariableDescriptor<qor::Rect<float> > >();
        crop->setName(qor::String("Temp.Crop"));
        crop->pushBackPropagationPath(qor::String("nodes[CaptionA].cropRect"));
        m_template->pushBackVariableDescriptor(crop);
        crop->release();

        m_instance = qor_createObject<qor::IInstanceElement2D<float> >();
        // The reference takes the template object itself and is then marked not dirty, before the
        // aspect is set from that template's content.
        m_instance->getMutableReference().refObject(m_template, guid_t());
        m_instance->getMutableReference().setDirty(0);
        m_instance->setUnfoldedAspect(dynamic_cast<qor::IElement2D<float>*>(m_template->getContent(0)));
        m_instance->updateUnfoldedAspect();
    }
    ~UnfoldedInstance()
    {
        // The instance refers to the template, so it goes first.
        m_instance->release();
        m_template->release();
    }

    qor::IDynamicTemplate2D<float>* m_template;
    qor::IInstanceElement2D<float>* m_instance;
};

// The value grows on each pass, 1, 2, 3 and so on, so no iteration repeats the value just stored.
// The name string is built inside the loop and its cost is part of the result.
void BM_TypedSetterThreePaths(benchmark::State& state)
{
    UnfoldedInstance fixture;
    unsigned int index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.m_instance->setAspectVariableValueUInt32(qor::String("Caption.Index"), ++index));
}
BENCHMARK(BM_TypedSetterThreePaths);

// One value object is reused and the path strings are built before the loop, so the timing covers
// setValue() and three path writes per iteration.
void BM_ThreePathsSetDirectly(benchmark::State& state)
{
    UnfoldedInstance fixture;
    qor::IElement2D<float>* unfolded = fixture.m_instance->getUnfoldedAspect();
    qor::IVariableValue<unsigned int>* value = qor_createObject<qor::IVariableValue<unsigned int> >();
    const qor::String paths[] = {qor::String("nodes[CaptionA].index"), qor::String("nodes[CaptionB].index"),
                                 qor::String("nodes[CaptionC].index")};
    unsigned int index = 0;
    for (auto _ : state) {
        value->setValue(++index);
        for (const qor::String& path : paths) benchmark::DoNotOptimize(unfolded->setVariableValue(path, value));
    }
    value->release();
}
BENCHMARK(BM_ThreePathsSetDirectly);

void BM_FeedbackValueOfARect(benchmark::State& state)
{
    UnfoldedInstance fixture;
    for (auto _ : state) {
        qor::IVariableValueAbstract* read = fixture.m_instance->getFeedbackValue(qor::String("Temp.Crop"), 0);
        benchmark::DoNotOptimize(read);
        // The caller owns the value it gets back, so its release belongs to the measured cost.
        read->release();
    }
}
BENCHMARK(BM_FeedbackValueOfARect);

void BM_RectThroughAVariableReference(benchmark::State& state)
{
    UnfoldedInstance fixture;
    qor::IElement2D<float>* unfolded = fixture.m_instance->getUnfoldedAspect();
    const qor::String path("nodes[CaptionA].cropRect");
    for (auto _ : state) {
        qor::VariableReferenceAbstract* reference = unfolded->getVariableReference(path);
        // The cast is unchecked: it holds only while the path names a Rect<float>, so a path to
        // another type needs another cast. The rect is read through the reference, which must
        // therefore be released afterwards.
        benchmark::DoNotOptimize(*static_cast<qor::VariableReference<qor::Rect<float> >*>(reference)->m_variable);
        reference->release();
    }
}
BENCHMARK(BM_RectThroughAVariableReference);

} // namespace
