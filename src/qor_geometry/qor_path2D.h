// qor::Path2D: the 2D shape (id 6) that is an ordered list of path command objects, built command
// by command or from SVG path data text. The path holds one reference to its list, the list one to
// each command; a copy holds clones.
#ifndef QOR_GEOMETRY_PATH2D_H
#define QOR_GEOMETRY_PATH2D_H

#include "qor_api_containers.h"
#include "qor_path2DCommands.h"
#include "qor_shape2D.h"

namespace qor {

template <typename T>
class Path2D : public Shape2D<T> {
public:
    Path2D() : m_commands(nullptr) {}
    explicit Path2D(const ExtVector2<T>& origin) : Shape2D<T>(origin), m_commands(nullptr) {}
    Path2D(const Path2D& other) : Shape2D<T>(), m_commands(nullptr) { Path2D::copy_Backwards(other); }
    // Keeps the reference count; assigning a path to itself changes nothing.
    Path2D& operator=(const Path2D& other)
    {
        if (this != &other) Path2D::copy_Backwards(other);
        return *this;
    }
    ~Path2D() override { Path2D::release_This(); }

    void clear() override
    {
        Path2D::release_This();
        Shape2D<T>::clear();
    }
    const String& getClassName() const override { return qor_getNameAssociatedToType<Path2D>(nullptr); }
    unsigned int getClassVersion() const override { return 100; }
    unsigned int getID() const override { return 6; }
    bool_t readSerialized(IDeserializer* deserializer) override { return Path2D::readSerialized_Backwards(deserializer); }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return Path2D::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
        });
    }

    // The command list without a reference for the caller, or null before the first command.
    virtual IListOfObjects* getCommands() const { return m_commands; }
    // Drops the list; the next builder starts a new one.
    virtual void eraseCommands() { Path2D::release_This(); }
    // Each builder appends one command with the given values, anchors included. Nothing is
    // appended, with a WARNING, when the list or the command cannot be created.
    virtual void moveTo(const ExtVector2<T>& position);
    virtual void lineTo(const ExtVector2<T>& position);
    virtual void curveTo(const ExtVector2<T>& p1, const ExtVector2<T>& p2, const ExtVector2<T>& p3);
    virtual void smooth(const ExtVector2<T>& p2, const ExtVector2<T>& p3);
    virtual void quadCurveTo(const ExtVector2<T>& p1, const ExtVector2<T>& p2);
    virtual void quadSmooth(const ExtVector2<T>& p2);
    virtual void arc(const Vector2<T>& radius, const T& rotation, bool_t largeArc, bool_t clockwise,
                     const ExtVector2<T>& endArc);
    virtual void close();
    // Appends the commands of SVG path data: absolute points anchored (0, 0), relative ones (5, 5);
    // no current point is kept. Malformed text is skipped, never an error.
    virtual void pushBackSVGPath(const String& text);

    void init_This() { m_commands = nullptr; }
    void release_This()
    {
        if (m_commands != nullptr) m_commands->release();
        m_commands = nullptr;
    }
    // The origin, then a clone of the other's list (clones of its commands), or none.
    void copy_Backwards(const Path2D& other)
    {
        Shape2D<T>::copy_This(other);
        IListOfObjects* cloned = nullptr;
        if (other.m_commands != nullptr) cloned = dynamic_cast<IListOfObjects*>(other.m_commands->clone());
        Path2D::release_This();
        m_commands = cloned;
    }
    // "commands" replaces the list when present (the old one is released); absent or null keeps it.
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    IListOfObjects* m_commands;

private:
    template <class Command, class Setup>
    void append(const char* function, Setup&& setup);
};

} // namespace qor

#endif
