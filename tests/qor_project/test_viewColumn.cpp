/*
 * Exercises the view column classes in a started qor project, from default values and dirty marks
 * to path lookup, copies and saved data. Aspect variables follow a fixed route: a template is
 * made, bound to the column, filled through the column's setter, and then handed on to an instance
 * element if the dirty marks allow it. Objects from qor_createObject, clone and the loaders are
 * reference counted and released by the test that obtained them, while columns declared as locals
 * end with their scope. Saved data is checked both by reading it back and by looking at the order
 * of its elements.
 */
#include "qor_instance.h"
#include "qor_viewColumn.h"
#include "view_test_support.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace viewColumnTests {

namespace {

using namespace viewTest;
using Column2D = qor::IViewColumn2D<float>;

class ViewColumns : public projectTest::StartedProject {};

} // namespace

TEST_F(ViewColumns, NewColumnsHaveTheDefaultsAndOneIdentityPerTemplate)
{
    qor::ViewColumn2D<float> column;
    EXPECT_STREQ("Unnamed", column.getName().m_data);
    EXPECT_EQ(1, column.isVisible());
    EXPECT_EQ(0, column.isHidden());
    // Argument 1 asks for a reference that the caller must release. A new column has no map yet,
    // so null comes back and there is nothing to release.
    EXPECT_EQ(nullptr, column.getAspectVariables(1));
    EXPECT_TRUE(column.getAspectTemplate().isDirty());
    EXPECT_EQ(200.0f, column.getWidth());
    EXPECT_EQ(200.0, qor::ViewColumn3D<double>().getWidth());
    EXPECT_STREQ("ViewColumn", qor::ViewColumn().getClassName().m_data);
    for (const char* name : {"ViewColumn2D{float}", "ViewColumn2D{double}", "ViewColumn3D{float}", "ViewColumn3D{double}"}) {
        qor::IObject* made = qor_createObjectFromName(name);
        ASSERT_NE(nullptr, made) << name;
        EXPECT_STREQ(name, made->getClassName().m_data);
        EXPECT_TRUE(made->findClassGUID(QOR_VIEW_COLUMN_CLASS_GUID));
        // The expected size follows from the name: "ViewColumn3D{float}" contains "float" and
        // gives 4 bytes, "ViewColumn3D{double}" does not and gives 8.
        EXPECT_EQ(std::string(name).find("float") != std::string::npos ? 4u : 8u, made->getClassVariableTypeSize());
        made->release();
    }
    // The scalar variants of one template share a class GUID, so a GUID match alone does not tell
    // float from double; the class name and the variable type size do.
    EXPECT_TRUE(qor::ViewColumn2D<double>().getClassGUID() == column.getClassGUID());
}

TEST_F(ViewColumns, WhichSettersMarkTheColumn)
{
    // (action, marks the column)
    qor::ViewColumn2D<float> flat;
    qor::ViewColumn3D<float> deep;
    // NaN compares unequal to itself, so a setter that compares old and new width sees a change
    // each time, even when NaN replaces NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* m_label;
        std::function<void()> m_action;
        bool m_marks;
        qor::ViewColumn* m_column;
    };
    // The rows run in order on two shared columns and build on each other. The width of flat goes
    // 200, 200, 150, NaN, NaN, so "2D same width" must come before "2D new width", and "same name"
    // relies on the default name still being there. The 3D setter marks without comparing, and
    // writing through getMutableWidth marks nothing.
    const Case cases[] = {
        {"same name", [&] { flat.setName("Unnamed"); }, false, &flat},
        {"new name", [&] { flat.setName("Size"); }, true, &flat},
        {"unchanged visible flag", [&] { flat.setVisible(1); }, true, &flat},
        {"unchanged hidden flag", [&] { flat.setHidden(0); }, true, &flat},
        {"2D same width", [&] { flat.setWidth(200); }, false, &flat},
        {"2D new width", [&] { flat.setWidth(150); }, true, &flat},
        {"2D NaN width", [&] { flat.setWidth(nan); }, true, &flat},
        {"2D NaN width again", [&] { flat.setWidth(nan); }, true, &flat},
        {"3D same width", [&] { deep.setWidth(200); }, true, &deep},
        {"mutable width", [&] { deep.getMutableWidth() = 5; }, false, &deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_label);
        // Clearing the mark directly before the action means that only this action can be the
        // cause of a mark found afterwards.
        c.m_column->setDirty(0);
        c.m_action();
        EXPECT_EQ(c.m_marks, static_cast<bool>(c.m_column->isDirty()));
    }
    EXPECT_TRUE(std::isnan(flat.getWidth()));
}

TEST_F(ViewColumns, PathsNameTheThreePropertiesOnly)
{
    qor::ViewColumn2D<float> column;
    qor::VariableReferenceAbstract* visible = column.getVariableReferenceByPath("visible");
    // The cast gives null for a missing reference as well as for one of another type, so this one
    // assertion checks both that the path resolves and that the flag is stored as an unsigned
    // char.
    ASSERT_NE(nullptr, dynamic_cast<qor::VariableReference<unsigned char>*>(visible));
    visible->release();
    // A property has no path below it, an empty path names nothing, and the width and the template
    // reference are not reachable by path although the column holds both.
    for (const char* path : {"visible.x", "width", "", "aspectTemplate"})
        EXPECT_EQ(nullptr, column.getVariableReferenceByPath(path)) << path;
    // The value object has the same scalar type as the flag it is written to. The column does not
    // take over the test's reference, which is released at the end.
    qor::IVariableValue<unsigned char>* on = qor_createObject<qor::IVariableValue<unsigned char> >();
    on->setValue(1);
    EXPECT_TRUE(column.setVariableValue("hidden", on));
    EXPECT_EQ(1, column.isHidden());
    on->release();
}

TEST_F(ViewColumns, AspectVariablesReachAnInstanceWheneverTheMapIsDirty)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    qor::IDynamicTemplate3D<float>* deep = makeTemplate<qor::IDynamicTemplate3D<float> >();
    qor::IDynamicTemplate* plain = makeTemplate<qor::IDynamicTemplate>();
    Column2D* column = qor_createObject<Column2D>();
    // Each bind replaces the template before it, so one column can be tried against all three. The
    // 3D and the dimensionless template are refused although the same variable name is accepted
    // once the 2D one is bound.
    bind(column, deep);
    EXPECT_FALSE(column->setAspectVariableValueFloat("Width", 1));
    bind(column, plain);
    EXPECT_FALSE(column->setAspectVariableValueFloat("Width", 1));
    bind(column, flat);
    ASSERT_TRUE(column->setAspectVariableValueFloat("Width", 1));
    ASSERT_TRUE(column->setAspectVariableValueFloat("Height", 2));
    // Argument 0 lends the map without touching its count, argument 1 adds one reference. The
    // count is taken first so that the difference of exactly one can be checked, and held is
    // released to restore it.
    const unsigned int count = column->getAspectVariables(0)->getRefCount();
    qor::IHashMapOfObjects<qor::String>* held = column->getAspectVariables(1);
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(count + 1, held->getRefCount());
    held->release();

    qor::IInstanceElement2D<float>* instance = qor_createObject<qor::IInstanceElement2D<float> >();
    // The instance refers to the same template as the column, and the mark of that reference is
    // cleared before anything is handed over.
    instance->getMutableReference().refObject(flat, numberedGUID(7));
    instance->getMutableReference().setDirty(0);
    // A 2D column that is not dirty hands nothing over, even with a dirty map.
    column->setDirty(0);
    // True means that nothing was refused, not that something was copied, so the instance's map
    // has to be checked as well.
    EXPECT_TRUE(column->copyAspectVariablesToInstanceElement(instance));
    EXPECT_EQ(nullptr, instance->getAspectVariables(0));
    column->setDirty(1);
    EXPECT_TRUE(column->copyAspectVariablesToInstanceElement(instance));
    EXPECT_EQ((std::vector<std::string>{"Width", "Height"}), keysOf(instance->getAspectVariables(0)));

    // The plain column does not look at its own mark.
    qor::IViewColumn* plainColumn = qor_createObject<qor::IViewColumn>();
    bind(plainColumn, plain);
    ASSERT_TRUE(plainColumn->setAspectVariableValueFloat("Width", 3));
    plainColumn->setDirty(0);
    qor::IInstanceElement* plainInstance = qor_createObject<qor::IInstanceElement>();
    plainInstance->getMutableReference().refObject(plain, numberedGUID(7));
    plainInstance->getMutableReference().setDirty(0);
    EXPECT_TRUE(plainColumn->copyAspectVariablesToInstanceElement(plainInstance));
    EXPECT_EQ((std::vector<std::string>{"Width"}), keysOf(plainInstance->getAspectVariables(0)));
    // With the map's own mark cleared the plain column hands nothing over either. The result is
    // still true, and the fresh instance, which was given no template, stays without a map.
    plainColumn->getAspectVariables(0)->setDirty(0);
    qor::IInstanceElement* fresh = qor_createObject<qor::IInstanceElement>();
    EXPECT_TRUE(plainColumn->copyAspectVariablesToInstanceElement(fresh));
    EXPECT_EQ(nullptr, fresh->getAspectVariables(0));

    qor::IViewColumn3D<float>* column3D = qor_createObject<qor::IViewColumn3D<float> >();
    // The new element matches the column in dimension and scalar, and the caller owns it.
    qor::IInstanceElement3D<float>* made3D = column3D->createInstanceElementToMatchItem();
    ASSERT_NE(nullptr, made3D);
    EXPECT_STREQ("InstanceElement3D{float}", made3D->getClassName().m_data);
    made3D->release();
    column3D->release();
    for (qor::IObject* object : std::initializer_list<qor::IObject*>{column, instance, plainColumn, plainInstance, fresh,
                                                                    flat, deep, plain})
        object->release();
}

TEST_F(ViewColumns, ClonesAndFilesKeepTheColumn)
{
    qor::IDynamicTemplate2D<float>* flat = makeTemplate<qor::IDynamicTemplate2D<float> >();
    Column2D* column = qor_createObject<Column2D>();
    // Name, hidden flag and width are moved away from their defaults (Unnamed, 0 and 200), so a
    // field lost in a clone or a file shows up as its default.
    column->setName("Size");
    column->setHidden(1);
    column->setWidth(150);
    bind(column, flat);
    ASSERT_TRUE(column->setAspectVariableValueFloat("Width", 1));
    ASSERT_TRUE(column->setAspectVariableValueFloat("Height", 2));

    Column2D* copy = dynamic_cast<Column2D*>(column->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(150.0f, copy->getWidth());
    EXPECT_EQ((std::vector<std::string>{"Width", "Height"}), keysOf(copy->getAspectVariables(0)));
    // The pointers must differ: the clone has aspect variables of its own rather than sharing
    // those of the source.
    EXPECT_NE(column->getAspectVariables(0)->find(qor::String("Width"))->m_second,
              copy->getAspectVariables(0)->find(qor::String("Width"))->m_second);
    // A clone carries the template's GUID but not the template object.
    EXPECT_TRUE(numberedGUID(7) == copy->getAspectTemplate().getGUID());
    EXPECT_EQ(nullptr, copy->getAspectTemplate().getObject());
    copy->release();

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Column2D* read = projectTest::roundTrip<Column2D>(column, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Size", read->getName().m_data);
        EXPECT_EQ(1, read->isHidden());
        EXPECT_EQ(150.0f, read->getWidth());
        EXPECT_EQ((std::vector<std::string>{"Width", "Height"}), keysOf(read->getAspectVariables(0)));
        EXPECT_TRUE(numberedGUID(7) == read->getAspectTemplate().getGUID());
        read->release();
    }
    // A text format writes the width as the last element, never as an attribute; a file without it
    // reads the default width.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(column, data, "xml", 0, ""));
    std::string xml = textOf(data);
    // The closing bracket directly after the hidden flag proves that no width attribute follows
    // it.
    EXPECT_NE(std::string::npos, xml.find("name=\"Size\" visible=\"TRUE\" hidden=\"TRUE\">"));
    const size_t width = xml.find("<width> 150 </width>");
    ASSERT_NE(std::string::npos, width);
    // A missing template element fails here too, because find would return npos, which is larger
    // than any position.
    EXPECT_LT(xml.find("<aspectTemplate"), width);
    // Removing exactly this element leaves the rest of the document intact, so a width of 200
    // instead of 150 can only come from the default.
    xml.erase(width, std::string("<width> 150 </width>").size());
    qor::Array<unsigned char> withoutWidth;
    withoutWidth.pushBackRange(reinterpret_cast<const unsigned char*>(xml.data()), xml.size());
    Column2D* defaulted = dynamic_cast<Column2D*>(qor_loadFromData(withoutWidth, "xml", ""));
    ASSERT_NE(nullptr, defaulted);
    EXPECT_EQ(200.0f, defaulted->getWidth());
    EXPECT_STREQ("Size", defaulted->getName().m_data);
    defaulted->release();

    for (const char* name : {"ViewColumn", "ViewColumn2D{double}", "ViewColumn3D{float}", "ViewColumn3D{double}"}) {
        qor::IViewColumn* other = dynamic_cast<qor::IViewColumn*>(qor_createObjectFromName(name));
        other->setName("Other");
        for (const char* format : projectTest::g_formats) {
            qor::IViewColumn* read = projectTest::roundTrip<qor::IViewColumn>(other, format);
            ASSERT_NE(nullptr, read) << name << " " << format;
            EXPECT_STREQ("Other", read->getName().m_data);
            read->release();
        }
        other->release();
    }
    projectTest::readEveryPrefix(column);
    column->release();
    flat->release();
}

TEST_F(ViewColumns, CopiesTakeOnlyASourceOfTheirOwnClassAndScalar)
{
    qor::ViewColumn2D<float> target;
    qor::ViewColumn2D<double> otherScalar;
    // A width of 5 would replace the target's 200 if this source were accepted. Its class GUID
    // equals the target's, so the copy has to compare the scalar type as well.
    otherScalar.setWidth(5);
    qor::ViewColumn plain;
    qor::ViewColumn3D<float> otherDimension;
    for (qor::IObject* source : std::initializer_list<qor::IObject*>{&otherScalar, &plain, &otherDimension}) {
        const std::string log = objectTest::logOf([&] { target.copyUnsafe(source); });
        EXPECT_NE(std::string::npos, log.find("The object to copy from is not a ViewColumn2D{float} object")) << log;
        EXPECT_EQ(200.0f, target.getWidth());
    }
    // A wrapper counts as a ViewColumn2D{float} source although its C++ type is a different one.
    // Its object interface is initialised before it is used.
    qor::WViewColumn2D<float> wrapper;
    wrapper.initObjectInterface();
    wrapper.setWidth(90);
    target.copyUnsafe(&wrapper);
    EXPECT_EQ(90.0f, target.getWidth());
}

TEST_F(ViewColumns, TheBinaryRecordDeclaresTheWidthLast)
{
    qor::ViewColumn3D<double> column;
    const std::string keys = declaredKeys(column);
    EXPECT_NE(std::string::npos, keys.find("name visible hidden aspectVariables guidRef aspectTemplate width ")) << keys;
    // Keys are listed with a space after each, so the last "width " must start six characters
    // before the end: in a list of 60 characters, at position 54.
    EXPECT_EQ(keys.size() - std::string("width ").size(), keys.rfind("width ")) << keys;
}

} // namespace viewColumnTests
