// The graphics attributes of a painting 2D element. Slot k of the element's graphics attribute array
// holds the attribute whose name stands at position k of the class's name list (fill and stroke;
// text adds cursor and selection), and a variable path whose first segment is
// "graphicsAttributes[<name>]" hands its remainder to that attribute. Physics has the one slot 0;
// there is no audio slot.
//
// Names is a list class: `count`, `names[count]`, and `logsMissingOnGet` (whether the path getter
// reports a missing attribute as the setter does). OwnRoots lists the getter's own roots, which go
// ahead of the attribute roots in the getter's case map (an empty list for most classes).
//
// Attribute arrays read from files may hold objects of any class: an entry that is not an attribute
// of the slot's kind counts as absent.
#ifndef QOR_PROJECT_ATTRIBUTE_ROUTING_H
#define QOR_PROJECT_ATTRIBUTE_ROUTING_H

#include "qor_element.h"
#include "qor_interfaceCast.h"

#include <string>
#include <vector>

namespace qor {

// Fill and stroke: the shape, rect, client area and framed rect elements.
struct FillStrokeAttributes {
    static constexpr unsigned int count = 2;
    static constexpr const char* names[count] = {"fill", "stroke"};
    static constexpr bool logsMissingOnGet = false;
};

// The getter of a class without roots of its own.
struct NoOwnRoots {
    static constexpr unsigned int count = 0;
    static constexpr const char* const* names = nullptr;
};

// The case position NOT_A_ROOT: the root is neither an own nor an attribute root.
constexpr unsigned int NOT_A_ROOT = 0xFFFFFFFF;

template <class Names, class OwnRoots = NoOwnRoots>
class AttributeRouting {
    static_assert(Names::count <= Element::GRAPHICS_ATTRIBUTE_SLOTS, "every attribute slot is kept by the element");

public:
    // Entry index of the element's graphics attributes, when index is a slot of the class and the
    // entry is a graphics attribute.
    static IGraphicsAttribute* graphicsAttribute(const Element& element, uint32_t index)
    {
        if (index >= Names::count) return nullptr;
        return element.m_graphicsAttributeSlots[index];
    }

    // Replaces entry index (the array takes the new reference and drops the old); other indices
    // are ignored and create nothing.
    static void setGraphicsAttribute(Element& element, uint32_t index, IGraphicsAttribute* attribute)
    {
        if (index >= Names::count) return;
        replaceEntry(element.m_graphicsAttributes, index, attribute);
        element.refreshGraphicsAttributeSlots();
    }

    static IPhysicsAttribute* physicsAttribute(const Element& element, uint32_t index)
    {
        return index == 0 ? entryOf<IPhysicsAttribute>(element.m_physicsAttributes, 0) : nullptr;
    }

    static void setPhysicsAttribute(Element& element, uint32_t index, IPhysicsAttribute* attribute)
    {
        if (index == 0) replaceEntry(element.m_physicsAttributes, 0, attribute);
    }

    // The position of the path's root in the getter's map (own roots first, then the attribute
    // roots), or NOT_A_ROOT; root and rest are the path split at its first '.'.
    static unsigned int getterCase(const String& path, String& root, String& rest)
    {
        static const HashMap<String, unsigned int>* const cases = makeCases(OwnRoots::names, OwnRoots::count);
        return lookup(*cases, path, root, rest);
    }

    // The attribute that a getter case names, or NOT_A_ROOT for an own root.
    static unsigned int attributeOfGetterCase(unsigned int position)
    {
        return position >= OwnRoots::count && position != NOT_A_ROOT ? position - OwnRoots::count : NOT_A_ROOT;
    }

    // The attribute path getter: handled is false when the root is no attribute root (the caller
    // hands the whole path on). A missing attribute gives null (logged under signature when the
    // class's getter reports it).
    static VariableReferenceAbstract* getAttributePath(Element& element, const String& path, bool_t& handled,
                                                       const char* signature)
    {
        String root;
        String rest;
        const unsigned int attribute = attributeOfGetterCase(getterCase(path, root, rest));
        handled = attribute != NOT_A_ROOT;
        if (!handled) return nullptr;
        return attributeReference(element, attribute, rest, signature);
    }

    // The remainder of an attribute root resolved by attribute k.
    static VariableReferenceAbstract* attributeReference(Element& element, unsigned int attribute, const String& rest,
                                                         const char* signature)
    {
        IGraphicsAttribute* held = graphicsAttribute(element, attribute);
        if (held != nullptr) return held->getVariableReference(rest);
        if (Names::logsMissingOnGet) logMissing(attribute, signature);
        return nullptr;
    }

    // The attribute path setter: handled is false when the root is no attribute root. A missing
    // attribute is reported under signature and gives false.
    static bool_t setAttributePath(Element& element, const String& path, IVariableValueAbstract* value,
                                   bool_t& handled, const char* signature)
    {
        static const HashMap<String, unsigned int>* const cases = makeCases(nullptr, 0);
        String root;
        String rest;
        const unsigned int attribute = lookup(*cases, path, root, rest);
        handled = attribute != NOT_A_ROOT;
        if (!handled) return 0;
        IGraphicsAttribute* held = graphicsAttribute(element, attribute);
        if (held == nullptr) {
            logMissing(attribute, signature);
            return 0;
        }
        return held->setVariableValue(rest, value);
    }

private:
    template <class I>
    static I* entryOf(IArrayOfObjects* array, uint32_t index)
    {
        if (array == nullptr || index >= array->getSize()) return nullptr;
        return interfaceCast<I*>(array->get(index));
    }

    static void replaceEntry(IArrayOfObjects*& array, uint32_t index, IObject* attribute)
    {
        if (array == nullptr) array = qor_createObject<IArrayOfObjects>();
        if (array != nullptr) array->replace(index, attribute);
    }

    static void logMissing(unsigned int attribute, const char* signature)
    {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "Unable to find '%s' attribute",
                     Names::names[attribute]);
    }

    // The maps hold no "name[i]" entry, so a number in the brackets never names an attribute.
    static unsigned int lookup(const HashMap<String, unsigned int>& cases, const String& path, String& root,
                               String& rest)
    {
        String::getStringPathRoot(path, root, rest);
        unsigned int index = 0;
        return String::getCaseFromString(root, index, cases);
    }

    // Built once per class and operation; never freed.
    static const HashMap<String, unsigned int>* makeCases(const char* const* own, unsigned int ownCount)
    {
        std::vector<std::string> roots(own, own + ownCount);
        for (const char* name : Names::names) roots.push_back(std::string("graphicsAttributes[") + name + "]");
        std::vector<const char*> texts;
        for (const std::string& root : roots) texts.push_back(root.c_str());
        return String::createMapOfStringCases(static_cast<unsigned int>(texts.size()), texts.data());
    }
};

} // namespace qor

// The slot operations of a painting class whose member typedef Routing is its AttributeRouting;
// audio keeps the element base's (no slots).
#define QOR_DECLARE_ATTRIBUTE_SLOTS() \
    IGraphicsAttribute* getGraphicsAttribute(uint32_t index) const override; \
    void setGraphicsAttribute(uint32_t index, IGraphicsAttribute* attribute) override; \
    IPhysicsAttribute* getPhysicsAttribute(uint32_t index) const override; \
    void setPhysicsAttribute(uint32_t index, IPhysicsAttribute* attribute) override;

#define QOR_DEFINE_ATTRIBUTE_SLOTS_IN(Prefix, Class) \
    Prefix IGraphicsAttribute* Class::getGraphicsAttribute(uint32_t index) const \
    { \
        return Routing::graphicsAttribute(*this, index); \
    } \
    Prefix void Class::setGraphicsAttribute(uint32_t index, IGraphicsAttribute* attribute) \
    { \
        Routing::setGraphicsAttribute(*this, index, attribute); \
    } \
    Prefix IPhysicsAttribute* Class::getPhysicsAttribute(uint32_t index) const \
    { \
        return Routing::physicsAttribute(*this, index); \
    } \
    Prefix void Class::setPhysicsAttribute(uint32_t index, IPhysicsAttribute* attribute) \
    { \
        Routing::setPhysicsAttribute(*this, index, attribute); \
    }

// The path operations of a painting class without roots of its own: the attribute roots, and
// every other path whole to Base.
#define QOR_DEFINE_ATTRIBUTE_PATHS_IN(Prefix, Class, Base) \
    Prefix VariableReferenceAbstract* Class::getVariableReferenceByPath(const String& path) \
    { \
        bool_t handled = 0; \
        VariableReferenceAbstract* reference = Routing::getAttributePath(*this, path, handled, __PRETTY_FUNCTION__); \
        return handled ? reference : Base::getVariableReferenceByPath(path); \
    } \
    Prefix bool_t Class::setVariableValueByPath(const String& path, IVariableValueAbstract* value) \
    { \
        bool_t handled = 0; \
        const bool_t applied = Routing::setAttributePath(*this, path, value, handled, __PRETTY_FUNCTION__); \
        return handled ? applied : Base::setVariableValueByPath(path, value); \
    }

#endif
