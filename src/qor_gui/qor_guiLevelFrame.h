// The frame of a GUI class over T that adds one level to its base class: construction around its
// companion, copy through the one copy-source rule, clone, clear and the clearing read, its names,
// version and class GUIDs. Class<T> derives from Base and implements Interface<T>; its companion
// Class##Companion<T> lives in member. The class writes its own init_This, release_This,
// copy_Backwards, readSerialized_Backwards, the write passes and the GUID walks.
#ifndef QOR_GUI_LEVEL_FRAME_H
#define QOR_GUI_LEVEL_FRAME_H

#include "qor_copySource.h"
#include "qor_guiClassIdentity.h"
#include "qor_log.h"
#include "qor_serializedField.h"

#define QOR_DEFINE_GUI_LEVEL_FRAME(Class, Base, Interface, classGUID, member) \
    QOR_DEFINE_GUI_LEVEL_FRAME_AFTER(Class, Base, Interface, classGUID, member, )

// The same, with first run first in the constructor (a wrapper level's interface set-up).
#define QOR_DEFINE_GUI_LEVEL_FRAME_AFTER(Class, Base, Interface, classGUID, member, first) \
    template <typename T> \
    Class<T>::Class() : member(nullptr) \
    { \
        first; \
        member = new Class##Companion<T>(this); \
        Class<T>::init_This(); \
    } \
    template <typename T> \
    Class<T>::~Class() \
    { \
        Class<T>::release_This(); \
        member->release(); \
    } \
    template <typename T> \
    void Class<T>::copyUnsafe(const IObject* source) \
    { \
        copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Class<T>* resolved) { \
            clear(); \
            Class<T>::copy_Backwards(resolved); \
        }); \
    } \
    template <typename T> \
    IObject* Class<T>::clone() const \
    { \
        Class<T>* copied = new Class<T>(); \
        copied->Class<T>::clear(); \
        copied->Class<T>::copy_Backwards(this); \
        return copied; \
    } \
    template <typename T> \
    void Class<T>::clear() \
    { \
        Class<T>::release_This(); \
        this->Base::clear(); \
        Class<T>::init_This(); \
    } \
    QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(Class, Base, Interface, classGUID) \
    template <typename T> \
    bool_t Class<T>::readSerialized(IDeserializer* deserializer) \
    { \
        Class<T>::clear(); \
        return Class<T>::readSerialized_Backwards(deserializer); \
    }

// The write passes of a view level (writeSerialized_Backwards with four arguments) and of an item
// level (with the flag that leaves out the child items, clear here).
#define QOR_DEFINE_GUI_VIEW_WRITE_PASSES(Class) \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    }
#define QOR_DEFINE_GUI_ITEM_WRITE_PASSES(Class) \
    template <typename T> \
    bool_t Class<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0); \
        }); \
    }

// A level without members of its own: every lifecycle level and GUID walk is its base's.
#define QOR_DEFINE_GUI_MEMBERLESS_LEVEL(Class, Base) \
    QOR_DEFINE_OBJECT_WALKS_IN(template <typename T>, Class<T>, Base) \
    template <typename T> \
    void Class<T>::init_This() \
    { \
    } \
    template <typename T> \
    void Class<T>::release_This() \
    { \
    } \
    template <typename T> \
    void Class<T>::copy_Backwards(const Class<T>* p_src) \
    { \
        assertCopySource(p_src); \
        Base::copy_Backwards(p_src); \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return Base::readSerialized_Backwards(deserializer); \
    }
#define QOR_DEFINE_GUI_MEMBERLESS_VIEW_LEVEL(Class, Base) \
    QOR_DEFINE_GUI_MEMBERLESS_LEVEL(Class, Base) \
    QOR_DEFINE_GUI_VIEW_WRITE_PASSES(Class) \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag) \
    { \
        return Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
    }
#define QOR_DEFINE_GUI_MEMBERLESS_ITEM_LEVEL(Class, Base) \
    QOR_DEFINE_GUI_MEMBERLESS_LEVEL(Class, Base) \
    QOR_DEFINE_GUI_ITEM_WRITE_PASSES(Class) \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag, bool_t withoutNodes) \
    { \
        return Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, withoutNodes); \
    }

namespace qor {

// The signature under which a class's copy level reports a null source, per class and scalar type.
template <class Class>
struct GuiCopySignature;

// A copy level's check of its source (specialise GuiCopySignature first).
template <class Class>
void assertCopySource(const Class* source)
{
    if (source == nullptr) qor_assertFailed(GuiCopySignature<Class>::text, "p_src != NULL");
}

} // namespace qor

#define QOR_DEFINE_GUI_COPY_SIGNATURE_OF(Class, Scalar) \
    template <> \
    struct GuiCopySignature<Class<Scalar> > { \
        static constexpr const char* text = \
            "void qor::" #Class "<T>::copy_Backwards(const qor::" #Class "<T>*) [with T = " #Scalar "]"; \
    };
#define QOR_DEFINE_GUI_COPY_SIGNATURES(Class) \
    QOR_DEFINE_GUI_COPY_SIGNATURE_OF(Class, float) \
    QOR_DEFINE_GUI_COPY_SIGNATURE_OF(Class, double)

// The companion of such a class (Class##Companion<T>, whose base is its typedef Frame): its
// constructor, and its copy level, where a null source is a broken invariant reported under the
// class's copy signature.
#define QOR_DEFINE_GUI_COMPANION_COPY(Class, Interface) \
    QOR_DEFINE_GUI_COPY_SIGNATURES(Class) \
    template <typename T> \
    Class##Companion<T>::Class##Companion(Class<T>* owner) : Class##Companion<T>::Frame(owner) \
    { \
    } \
    template <typename T> \
    void Class##Companion<T>::copy_Backwards(const Interface<T>* source) \
    { \
        if (source == nullptr) qor_assertFailed(GuiCopySignature<Class<T> >::text, "p_src != NULL"); \
        this->copyLevel_Backwards(source, __PRETTY_FUNCTION__); \
    }

#endif
