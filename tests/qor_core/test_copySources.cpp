// Every class built from the shared identity parts takes a copy source the same way: resolved to
// the copying level's class (through a wrapper too), refused with a WARNING when it stands for no
// such object, and skipped when it is the target itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qor_compression.h"
#include "qor_deferredFile.h"
#include "qor_json.h"
#include "qor_resourcesCategory.h"
#include "qor_resource.h"
#include "qor_xml.h"
#include "object_test_support.h"

namespace {

// Stands for the object it holds, the way a wrapper forwards the class lookup.
class Holder : public qor::Object {
public:
    // Keeps a bare pointer and takes no reference, so the held object must outlive the holder.
    // Tests declare the holder after the object, which makes it go first.
    explicit Holder(qor::IObject* held) : m_held(held) {}
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        return m_held->findInterfaceObjectByClassGUID(classGUID);
    }
    qor::IObject* m_held;
};

// An object of the class that stands for nothing: the class lookup finds no object behind it.
template <class T>
class StandsForNothing : public T {
public:
    // The object still passes a dynamic_cast to the interface, so it gets as far as the
    // companion's copy and is refused there, by the lookup rather than by its C++ type.
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t&) const override { return nullptr; }
};

// One row of the table that the tests loop over. Everything specific to a class sits in these
// functions, so covering another class means adding a row and leaving the tests alone.
struct CopySourceCase {
    const char* name;
    // Both creators return a new object whose reference belongs to the caller; the tests wrap it
    // with own.
    std::function<qor::IObject*()> create;
    std::function<qor::IObject*()> createStandingForNothing;
    // The field the copy carries, as text.
    std::function<void(qor::IObject*, const std::string&)> setMarker;
    // Must read back what setMarker wrote in a form that differs for different markers, since the
    // tests detect a copy by comparing these texts.
    std::function<std::string(qor::IObject*)> marker;
    // The companion's copy at the class's own level.
    std::function<void(qor::IObject* target, const qor::IObject* source)> companionCopy;
    // What copyUnsafe logs for a bare qor::Object source, and the companion for an object standing
    // for nothing.
    std::string refusedByCopy;
    // The two texts differ in the function they name: copyUnsafe is a method of the class itself,
    // copy_Backwards one of its companion.
    std::string refusedByCompanion;
};

// Gives null for an object of another class, and the rows dereference the result directly, so a
// row's functions may only be handed objects made by the same row.
template <class T>
T* as(qor::IObject* object)
{
    return dynamic_cast<T*>(object);
}

// Builds the whole expected line, final newline included. For Resource it reads "virtual void
// qor::Resource::copyUnsafe(const qor::IObject*): The object to copy from is not a Resource
// object, nothing is copied".
std::string standardRefusal(const std::string& function, const char* className)
{
    return function + ": The object to copy from is not a " + className +
           " object, nothing is copied\n";
}

const std::string COPY_UNSAFE = "virtual void qor::%s::copyUnsafe(const qor::IObject*)";

// Replaces the two characters of the first placeholder with the class name. The pattern must
// contain one, since replace throws when find has returned npos.
std::string signature(const char* pattern, const char* name)
{
    std::string text = pattern;
    return text.replace(text.find("%s"), 2, name);
}

// CompressionInfo has a number instead of a text, so its marker is the length of the string:
// "kept" reads back as "4" and "from the held object" as "20". Markers that a test needs to tell
// apart must therefore differ in length, not just in wording.
std::vector<CopySourceCase> copySourceCases()
{
    return {
        {"DeferredFileObject", [] { return new qor::DeferredFileObject(); }, [] { return new StandsForNothing<qor::DeferredFileObject>(); },
         [](qor::IObject* o, const std::string& m) { as<qor::DeferredFileObject>(o)->m_filePath = m.c_str(); },
         [](qor::IObject* o) { return std::string(as<qor::DeferredFileObject>(o)->m_filePath.m_data); },
         [](qor::IObject* t, const qor::IObject* s) {
             // The companion takes the interface type, so the source is cast first. The cast
             // succeeds for a StandsForNothing object, which leaves the refusal to the companion.
             as<qor::DeferredFileObject>(t)->getDeferredFileObjectReserved()->copy_Backwards(
                 dynamic_cast<const qor::IDeferredFileObject*>(s));
         },
         standardRefusal(signature(COPY_UNSAFE.c_str(), "DeferredFileObject"), "DeferredFileObject"),
         standardRefusal("virtual void qor::DeferredFileObjectReserved::copy_Backwards(const qor::IDeferredFileObject*)",
                         "DeferredFileObject")},
        {"CompressionInfo", [] { return new qor::CompressionInfo(); }, [] { return new StandsForNothing<qor::CompressionInfo>(); },
         [](qor::IObject* o, const std::string& m) { as<qor::CompressionInfo>(o)->m_decompressSize = m.size(); },
         [](qor::IObject* o) { return std::to_string(as<qor::CompressionInfo>(o)->m_decompressSize); },
         [](qor::IObject* t, const qor::IObject* s) {
             as<qor::CompressionInfo>(t)->getCompressionInfoReserved()->copy_Backwards(
                 dynamic_cast<const qor::ICompressionInfo*>(s));
         },
         standardRefusal(signature(COPY_UNSAFE.c_str(), "CompressionInfo"), "CompressionInfo"),
         standardRefusal("virtual void qor::CompressionInfoReserved::copy_Backwards(const qor::ICompressionInfo*)",
                         "CompressionInfo")},
        {"Resource", [] { return new qor::Resource(); }, [] { return new StandsForNothing<qor::Resource>(); },
         [](qor::IObject* o, const std::string& m) { as<qor::Resource>(o)->setName(m.c_str()); },
         [](qor::IObject* o) { return std::string(as<qor::Resource>(o)->getName().m_data); },
         [](qor::IObject* t, const qor::IObject* s) {
             as<qor::Resource>(t)->getResourceReserved()->copy_Backwards(dynamic_cast<const qor::IResource*>(s));
         },
         standardRefusal(signature(COPY_UNSAFE.c_str(), "Resource"), "Resource"),
         standardRefusal("virtual void qor::ResourceReserved::copy_Backwards(const qor::IResource*)", "Resource")},
        {"ResourcesCategory", [] { return new qor::ResourcesCategory(); }, [] { return new StandsForNothing<qor::ResourcesCategory>(); },
         [](qor::IObject* o, const std::string& m) { as<qor::ResourcesCategory>(o)->setName(m.c_str()); },
         [](qor::IObject* o) { return std::string(as<qor::ResourcesCategory>(o)->getName().m_data); },
         [](qor::IObject* t, const qor::IObject* s) {
             as<qor::ResourcesCategory>(t)->getResourcesCategoryReserved()->copy_Backwards(
                 dynamic_cast<const qor::IResourcesCategory*>(s));
         },
         standardRefusal(signature(COPY_UNSAFE.c_str(), "ResourcesCategory"), "ResourcesCategory"),
         standardRefusal("virtual void qor::ResourcesCategoryReserved::copy_Backwards(const qor::IResourcesCategory*)",
                         "ResourcesCategory")},
    };
}

using ObjectPointer = std::unique_ptr<qor::IObject, void (*)(qor::IObject*)>;

// The objects are reference counted, so the deleter calls release instead of delete. This takes
// over the creator's reference and drops it even when a failed assertion leaves the test early.
ObjectPointer own(qor::IObject* object)
{
    return ObjectPointer(object, [](qor::IObject* o) { o->release(); });
}

using objectTest::logOf;

// Log lines carry the logging function's signature.
class CopySources : public objectTest::CurrentRegistry {};

} // namespace

// The log is compared as a whole, so a second message would fail the test just as a missing one
// would. The marker is read before and after to show that a refusal leaves the target's field as
// it was.
TEST_F(CopySources, ASourceOfAnotherClassIsRefusedAndChangesNothing)
{
    for (const CopySourceCase& c : copySourceCases()) {
        SCOPED_TRACE(c.name);
        ObjectPointer target = own(c.create());
        c.setMarker(target.get(), "kept");
        const std::string before = c.marker(target.get());
        qor::Object stranger;
        // The lookup through this holder reaches a plain Object, so the source is refused exactly
        // like the stranger passed directly.
        Holder holderOfStranger(&stranger);
        EXPECT_EQ(logOf([&] { target->copyUnsafe(&stranger); }), c.refusedByCopy);
        EXPECT_EQ(logOf([&] { target->copyUnsafe(&holderOfStranger); }), c.refusedByCopy);
        EXPECT_EQ(c.marker(target.get()), before);

        // Of the class's interface, yet standing for no object of its class.
        ObjectPointer standsForNothing = own(c.createStandingForNothing());
        // Gives the refused source a value different from the target's, "12" against "4" for
        // CompressionInfo, so that a copy made in spite of the refusal would show.
        c.setMarker(standsForNothing.get(), "never copied");
        EXPECT_EQ(logOf([&] { c.companionCopy(target.get(), standsForNothing.get()); }), c.refusedByCompanion);
        EXPECT_EQ(c.marker(target.get()), before);
    }
}

TEST_F(CopySources, ACopyOntoItselfKeepsEverything)
{
    for (const CopySourceCase& c : copySourceCases()) {
        SCOPED_TRACE(c.name);
        ObjectPointer target = own(c.create());
        c.setMarker(target.get(), "itself");
        const std::string before = c.marker(target.get());
        // This source has a different address from the target yet resolves to it, so comparing the
        // raw pointers is not enough: the self check has to work on the resolved object.
        Holder holderOfSelf(target.get());
        // All three self copies share one capture, and the empty log shows that a self copy is
        // skipped silently and not refused.
        EXPECT_EQ(logOf([&] {
                      target->copyUnsafe(target.get());
                      target->copyUnsafe(&holderOfSelf);
                      c.companionCopy(target.get(), target.get());
                  }),
                  "");
        EXPECT_EQ(c.marker(target.get()), before);
    }
}

TEST_F(CopySources, AWrapperHeldSourceIsCopied)
{
    for (const CopySourceCase& c : copySourceCases()) {
        SCOPED_TRACE(c.name);
        ObjectPointer source = own(c.create());
        c.setMarker(source.get(), "from the held object");
        // The holder is itself only a plain Object, so the copy can succeed only if copyUnsafe
        // reads the fields from the object the lookup returns.
        Holder holder(source.get());

        ObjectPointer target = own(c.create());
        // The target starts with a different marker, so equality afterwards proves that the copy
        // took place.
        c.setMarker(target.get(), "old");
        EXPECT_EQ(logOf([&] { target->copyUnsafe(&holder); }), "");
        EXPECT_EQ(c.marker(target.get()), c.marker(source.get()));

        // The clone is a separate object with its own reference, and it must carry the marker as
        // well.
        ObjectPointer clone = own(source->clone());
        EXPECT_EQ(c.marker(clone.get()), c.marker(source.get()));
    }
}

// The parser and writer families take their sources by the same rule (they keep their own fields,
// so only the refusal is checked here).
TEST_F(CopySources, ParsersAndWritersRefuseAForeignSource)
{
    qor::Object stranger;
    qor::JsonParser jsonParser;
    qor::XmlParser xmlParser;
    qor::JsonWriter jsonWriter;
    qor::XmlWriter xmlWriter;
    EXPECT_EQ(logOf([&] { jsonParser.copyUnsafe(&stranger); }),
              standardRefusal(signature(COPY_UNSAFE.c_str(), "JsonParser"), "JsonParser"));
    // The source is another parser, which shows that belonging to the same family is not enough:
    // the source has to stand for an XmlParser itself. The JsonWriter case below does the same
    // with a sibling writer.
    EXPECT_EQ(logOf([&] { xmlParser.copyUnsafe(&jsonParser); }),
              standardRefusal(signature(COPY_UNSAFE.c_str(), "XmlParser"), "XmlParser"));
    EXPECT_EQ(logOf([&] { jsonWriter.copyUnsafe(&xmlWriter); }),
              standardRefusal(signature(COPY_UNSAFE.c_str(), "JsonWriter"), "JsonWriter"));
    // The companion's copy_This applies the same refusal, but the message names the companion's
    // function.
    EXPECT_EQ(logOf([&] { xmlWriter.getXmlWriterReserved()->copy_This(&stranger); }),
              standardRefusal("virtual void qor::XmlWriterReserved::copy_This(const qor::IObject*)", "XmlWriter"));
    EXPECT_EQ(logOf([&] { xmlWriter.copyUnsafe(&xmlWriter); }), "");
}
