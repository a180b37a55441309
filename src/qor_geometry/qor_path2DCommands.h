// The path command objects: qor::Path2DCommand<T> and its eight kinds (move to, line to, cubic and
// quadratic Bezier segments with their smooth forms, elliptical arc, close), framework objects that
// extend the core object through its wrapper. Every kind is one row of QOR_PATH2D_COMMAND_KINDS
// over its field table: fields, accessors, copy, clear, reading, writing, header declarations and
// reflection come from the rows.
#ifndef QOR_GEOMETRY_PATH2D_COMMANDS_H
#define QOR_GEOMETRY_PATH2D_COMMANDS_H

#include "qor_api_geometry.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_recordFields.h"
#include "qor_wrapper.h"

// The fields of each kind: F(field kind, accessor name, field name), in serialization order.
#define QOR_MOVE_TO_PATH2D_COMMAND_FIELDS(F) F(POINT, Position, position)
// The accessors are generated with override, so each accessor name must match an operation of the
// kind's interface or the class does not compile.
#define QOR_LINE_TO_PATH2D_COMMAND_FIELDS(F) F(POINT, Position, position)
// A row's third entry names both the member and the serialized variable: F(POINT, P1, p1) yields
// m_p1, getP1(), getMutableP1(), setP1() and a table row called "p1". Renaming it therefore
// changes the serialized form.
#define QOR_CURVE_TO_PATH2D_COMMAND_FIELDS(F) F(POINT, P1, p1) F(POINT, P2, p2) F(POINT, P3, p3)
// No P1 here: the smooth forms leave out the control point that the full forms store.
#define QOR_SMOOTH_PATH2D_COMMAND_FIELDS(F) F(POINT, P2, p2) F(POINT, P3, p3)
#define QOR_QUAD_CURVE_TO_PATH2D_COMMAND_FIELDS(F) F(POINT, P1, p1) F(POINT, P2, p2)
#define QOR_QUAD_SMOOTH_PATH2D_COMMAND_FIELDS(F) F(POINT, P2, p2)
// The one kind that uses VECTOR, REAL and FLAG. Its five rows make QOR_PATH2D_COMMAND_ROW_COUNT 1
// + 5 = 6, the extra one being the closing noField row.
#define QOR_ARC_PATH2D_COMMAND_FIELDS(F) \
    F(VECTOR, Radius, radius) F(REAL, Rotation, rotation) F(FLAG, LargeArc, largeArc) F(FLAG, Clockwise, clockwise) \
    F(POINT, EndArc, endArc)
// Stays defined though empty, because the generator expands FIELDS for every kind. The row count
// is then 1, the noField row alone, which avoids an array of length zero.
#define QOR_CLOSE_PATH2D_COMMAND_FIELDS(F)

// (class, class GUID constant, fields), in registration order.
#define QOR_PATH2D_COMMAND_KINDS(X) \
    X(MoveToPath2DCommand, QOR_MOVE_TO_PATH_2D_COMMAND_CLASS_GUID, QOR_MOVE_TO_PATH2D_COMMAND_FIELDS) \
    X(LineToPath2DCommand, QOR_LINE_TO_PATH_2D_COMMAND_CLASS_GUID, QOR_LINE_TO_PATH2D_COMMAND_FIELDS) \
    X(CurveToPath2DCommand, QOR_CURVE_TO_PATH_2D_COMMAND_CLASS_GUID, QOR_CURVE_TO_PATH2D_COMMAND_FIELDS) \
    X(SmoothPath2DCommand, QOR_SMOOTH_PATH_2D_COMMAND_CLASS_GUID, QOR_SMOOTH_PATH2D_COMMAND_FIELDS) \
    X(QuadCurveToPath2DCommand, QOR_QUAD_CURVE_TO_PATH_2D_COMMAND_CLASS_GUID, QOR_QUAD_CURVE_TO_PATH2D_COMMAND_FIELDS) \
    X(QuadSmoothPath2DCommand, QOR_QUAD_SMOOTH_PATH_2D_COMMAND_CLASS_GUID, QOR_QUAD_SMOOTH_PATH2D_COMMAND_FIELDS) \
    X(ArcPath2DCommand, QOR_ARC_PATH_2D_COMMAND_CLASS_GUID, QOR_ARC_PATH2D_COMMAND_FIELDS) \
    X(ClosePath2DCommand, QOR_CLOSE_PATH_2D_COMMAND_CLASS_GUID, QOR_CLOSE_PATH2D_COMMAND_FIELDS)

// C++ type of each field kind.
#define QOR_PATH2D_COMMAND_FIELD_TYPE_POINT qor::ExtVector2<T>
// These names are put together by token pasting from the field kind, and T is the template
// parameter of the class they expand in. A new field kind needs a FIELD_TYPE, a ROW and an
// ACCESSORS macro.
#define QOR_PATH2D_COMMAND_FIELD_TYPE_VECTOR qor::Vector2<T>
#define QOR_PATH2D_COMMAND_FIELD_TYPE_REAL T
#define QOR_PATH2D_COMMAND_FIELD_TYPE_FLAG bool_t

// Table row of each field kind.
#define QOR_PATH2D_COMMAND_ROW_POINT record_fields::structure
// The template argument is missing on purpose: QOR_PATH2D_COMMAND_ROW appends the member pointer
// and the name, as in record_fields::structure<&Owner::m_radius>("radius").
#define QOR_PATH2D_COMMAND_ROW_VECTOR record_fields::structure
#define QOR_PATH2D_COMMAND_ROW_REAL record_fields::number
#define QOR_PATH2D_COMMAND_ROW_FLAG record_fields::flag

// Accessors of each field kind: the interface operations of its field.
#define QOR_PATH2D_COMMAND_VALUE_ACCESSORS(Type, Name, name) \
    const Type& get##Name() const override { return m_##name; } \
    Type& getMutable##Name() override { return m_##name; } \
    void set##Name(const Type& value) override { m_##name = value; }
// The mutable accessor hands out the field itself, so a caller can change it without going through
// the setter. The returned references are valid as long as the command lives.
#define QOR_PATH2D_COMMAND_ACCESSORS_POINT(Name, name) \
    QOR_PATH2D_COMMAND_VALUE_ACCESSORS(qor::ExtVector2<T>, Name, name)
#define QOR_PATH2D_COMMAND_ACCESSORS_VECTOR(Name, name) QOR_PATH2D_COMMAND_VALUE_ACCESSORS(qor::Vector2<T>, Name, name)
// A scalar goes through the same accessors as a structure, so getRotation() returns a reference to
// the field, not a value.
#define QOR_PATH2D_COMMAND_ACCESSORS_REAL(Name, name) QOR_PATH2D_COMMAND_VALUE_ACCESSORS(T, Name, name)
// A flag keeps the byte it is given: 2 stays 2.
#define QOR_PATH2D_COMMAND_ACCESSORS_FLAG(Name, name) \
    bool_t is##Name() const override { return m_##name; } \
    void set##Name(bool_t value) override { m_##name = value; }

namespace qor {

// Comes before the class because its constructor creates a Path2DCommandReserved<T> and a member
// points to one.
QOR_DECLARE_TEMPLATE_BACKWARDS_RESERVED(Path2DCommandReserved, Path2DCommand, IPath2DCommand)

// The base level: the held plain object's level and the scalar type. A plain base command draws
// nothing; consumers skip it.
template <typename T>
class Path2DCommand : public WObject, public virtual IPath2DCommand<T> {
public:
    // Runs before the constructor of a derived kind, whose fields are not yet set here. A kind
    // then adds a reserved object of its own, so it holds two: this one for the base level and
    // m_reserved for its own.
    Path2DCommand() : m_path2DCommandReserved(nullptr)
    {
        initObjectInterface();
        m_path2DCommandReserved = new Path2DCommandReserved<T>(this);
    }
    // Runs after the derived destructor has reset its fields and released its own reserved object.
    // The reserved object is given up by release(), not by delete.
    ~Path2DCommand() override { m_path2DCommandReserved->release(); }

    // Declares the identity members only; the QOR_DEFINE macros after the class supply the
    // definitions.
    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    VariableTypeEnum getClassVariableTypeEnum() const override { return qor_getVariableTypeEnum<T>(nullptr); }
    // The kinds inherit this along with the scalar type: typically 4 for the float instance and 8
    // for the double one.
    unsigned long getClassVariableTypeSize() const override { return sizeof(T); }
    // The kinds do not override this, so a change here changes the version of all eight.
    unsigned int getClassVersion() const override { return 100; }

    // Returns the pointer without adding a reference; the command keeps ownership.
    Path2DCommandReserved<T>* getPath2DCommandReserved() const override { return m_path2DCommandReserved; }

    // Empty because this level has no value fields. The kinds hide it with versions that reset
    // their own rows; neither is virtual, so the class named in the call decides which one runs.
    void init_This() {}
    void release_This() {}
    // The first step of a kind's copy, before its own rows. The reserved object is left alone, so
    // each command keeps its own.
    void copy_Backwards(const Path2DCommand* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        WObject::copy_This(p_src);
    }
    // A kind calls this before it reads its own rows and stops when it returns false, leaving
    // those rows unread.
    bool_t readSerialized_Backwards(IDeserializer* deserializer) { return WObject::readSerialized_This(deserializer); }
    // A kind writes this level first, in the same pass and with the same headerFlag, so the core
    // object's variables precede the command's fields.
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        return WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
    }

    // Set once in the constructor and released in the destructor; nothing in this class replaces
    // it in between.
    Path2DCommandReserved<T>* m_path2DCommandReserved;

private:
    // A member-wise copy would share the reserved pointer, and both destructors would release it.
    // Values are copied through copy_Backwards instead.
    Path2DCommand(const Path2DCommand&) = delete;
    Path2DCommand& operator=(const Path2DCommand&) = delete;
};

// Names the parent level, the interface and the class GUID. The parent is WObject here and
// Path2DCommand<T> for the kinds, so the class chain follows the inheritance.
QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, Path2DCommand<T>, WObject, IPath2DCommand<T>,
                                    QOR_PATH_2D_COMMAND_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Path2DCommand<T>)

#define QOR_PATH2D_COMMAND_DECLARE_FIELD(kind, Name, name) QOR_PATH2D_COMMAND_FIELD_TYPE_##kind m_##name;
#define QOR_PATH2D_COMMAND_DECLARE_ACCESSORS(kind, Name, name) QOR_PATH2D_COMMAND_ACCESSORS_##kind(Name, name)

// One kind: its fields and accessors from the rows, its levels over the table.
#define QOR_DECLARE_PATH2D_COMMAND_KIND(Name, classGUID, FIELDS) \
    QOR_DECLARE_TEMPLATE_BACKWARDS_RESERVED(Name##Reserved, Name, I##Name) \
    template <typename T> \
    class Name : public Path2DCommand<T>, public virtual I##Name<T> { \
    public: \
        Name() : m_reserved(nullptr) \
        { \
            Name::init_This(); \
            m_reserved = new Name##Reserved<T>(this); \
        } \
        ~Name() override \
        { \
            Name::release_This(); \
            m_reserved->release(); \
        } \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override \
        { \
            return field_lookup::lookup<WObject>(*this, path, fieldRows()); \
        } \
        FIELDS(QOR_PATH2D_COMMAND_DECLARE_ACCESSORS) \
        Name##Reserved<T>* get##Name##Reserved() const override { return m_reserved; } \
        \
        void init_This() { record_fields::resetFields(*this, fieldRows()); } \
        void release_This() { record_fields::resetFields(*this, fieldRows()); } \
        void copy_Backwards(const Name* p_src) \
        { \
            QOR_ASSERT(p_src != NULL); \
            Path2DCommand<T>::copy_Backwards(p_src); \
            record_fields::copyFields(*this, *p_src, fieldRows()); \
        } \
        bool_t readSerialized_Backwards(IDeserializer* deserializer) \
        { \
            if (!Path2DCommand<T>::readSerialized_Backwards(deserializer)) return 0; \
            return record_fields::readFields(*this, deserializer, fieldRows()); \
        } \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag) \
        { \
            if (!Path2DCommand<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) \
                return 0; \
            return record_fields::writeFields(*this, serializer, propertyPass, headerPass, headerFlag, fieldRows()); \
        } \
        \
        FIELDS(QOR_PATH2D_COMMAND_DECLARE_FIELD) \
        Name##Reserved<T>* m_reserved; \
        \
    private: \
        typedef record_fields::FieldRow<Name<T>> Row; \
        static const Row (&fieldRows())[QOR_PATH2D_COMMAND_ROW_COUNT(FIELDS)]; \
        Name(const Name&) = delete; \
        Name& operator=(const Name&) = delete; \
    }; \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, Name<T>, Path2DCommand<T>, I##Name<T>, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Name<T>) \
    template <typename T> \
    const typename Name<T>::Row (&Name<T>::fieldRows())[QOR_PATH2D_COMMAND_ROW_COUNT(FIELDS)] \
    { \
        typedef Name<T> Owner; \
        static const Row rows[] = {FIELDS(QOR_PATH2D_COMMAND_ROW) record_fields::noField<Owner>()}; \
        return rows; \
    }

#define QOR_PATH2D_COMMAND_COUNT_ROW(kind, Name, name) +1
#define QOR_PATH2D_COMMAND_ROW_COUNT(FIELDS) (1 FIELDS(QOR_PATH2D_COMMAND_COUNT_ROW))
#define QOR_PATH2D_COMMAND_ROW(kind, Name, name) QOR_PATH2D_COMMAND_ROW_##kind<&Owner::m_##name>(#name),

QOR_PATH2D_COMMAND_KINDS(QOR_DECLARE_PATH2D_COMMAND_KIND)

} // namespace qor

#endif
