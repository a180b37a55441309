// qor::ShapeGenerator: turns a rounded rectangle placed at an anchored position into path commands.
// It keeps no state; it reports the path command base's class GUID.
#ifndef QOR_GEOMETRY_SHAPE_GENERATOR_H
#define QOR_GEOMETRY_SHAPE_GENERATOR_H

#include "qor_path2D.h"

namespace qor {

// Declared ahead because the companion holds a pointer to the generator, while the generator's
// constructor creates the companion.
template <typename T>
class ShapeGenerator;

// The generator's companion: its lifecycle level, which is empty.
template <typename T>
class ShapeGeneratorReserved {
public:
    explicit ShapeGeneratorReserved(ShapeGenerator<T>* owner) : m_object(owner) { QOR_ASSERT(m_object != NULL); }
    virtual ~ShapeGeneratorReserved() {}
    // The qualified name binds the call to this level, so a class derived from the generator is
    // not reached through it even if it declares an init_This of its own.
    virtual void init_This() { m_object->ShapeGenerator<T>::init_This(); }
    virtual void release_This() { m_object->ShapeGenerator<T>::release_This(); }
    // Deletes the companion itself, so it must come from new, and m_companion pointers to it are
    // dead after the call.
    virtual void release() { delete this; }

    ShapeGenerator<T>* m_object;

private:
    ShapeGeneratorReserved(const ShapeGeneratorReserved&) = delete;
    ShapeGeneratorReserved& operator=(const ShapeGeneratorReserved&) = delete;
};

template <typename T>
class ShapeGenerator : public WObject, public virtual IShapeGenerator<T> {
public:
    ShapeGenerator() : m_shapeGeneratorReserved(nullptr)
    {
        initObjectInterface();
        m_shapeGeneratorReserved = new ShapeGeneratorReserved<T>(this);
    }
    // The companion goes first, while the WObject base is still whole; its destructor does not
    // call back into the generator.
    ~ShapeGenerator() override { m_shapeGeneratorReserved->release(); }

    const String& getClassName() const override { return qor_getNameAssociatedToType<IShapeGenerator<T>>(nullptr); }
    unsigned int getClassVersion() const override { return 100; }
    VariableTypeEnum getClassVariableTypeEnum() const override { return qor_getVariableTypeEnum<T>(nullptr); }
    unsigned long getClassVariableTypeSize() const override { return sizeof(T); }
    const guid_t& getClassGUID() const override { return QOR_PATH_2D_COMMAND_CLASS_GUID; }
    // Answers for its own class GUID and leaves every other GUID to WObject, as does the lookup
    // below, so the two stay in agreement.
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == QOR_PATH_2D_COMMAND_CLASS_GUID ? 1 : WObject::findClassGUID(guid);
    }
    IObject* findInterfaceObjectByClassGUID(const guid_t& guid) const override
    {
        // The method is const but hands out a mutable interface, hence the cast. No reference is
        // added here.
        if (guid == QOR_PATH_2D_COMMAND_CLASS_GUID) return const_cast<ShapeGenerator*>(this);
        return WObject::findInterfaceObjectByClassGUID(guid);
    }

    QOR_ISHAPE_GENERATOR_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This() {}
    void release_This() {}

    ShapeGeneratorReserved<T>* m_shapeGeneratorReserved;

private:
    ShapeGenerator(const ShapeGenerator&) = delete;
    ShapeGenerator& operator=(const ShapeGenerator&) = delete;
};

} // namespace qor

#endif
