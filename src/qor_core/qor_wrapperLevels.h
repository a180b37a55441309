// Lifecycle members of the wrapper levels beyond the plain set of qor_wrapper.h: the container
// levels (their companions copy with a deep flag), and the levels whose companion class belongs to
// the implementation's own module (reached through the generic qor::Reserved operations).
//
// Every member asks the held object for its companion through the interface's last operation
// (get<Name>Reserved) and runs the companion's operation of the same level; copy_Backwards hands the
// companion the source wrapper's held object, never the source wrapper.
#ifndef QOR_CORE_WRAPPER_LEVELS_H
#define QOR_CORE_WRAPPER_LEVELS_H

#include "qor_wrapper.h"

// No lifecycle member at this level.
#define QOR_WRAPPER_NO_LEVELS(Wrapper, Name)

// ---- containers: init_This, release_This, copy_Backwards(source, deep)

#define QOR_CONTAINER_WRAPPER_LEVELS(Wrapper, Name) \
    void init_This() { this->m_interface##Name->get##Name##Reserved()->init_This(); } \
    void release_This() { this->m_interface##Name->get##Name##Reserved()->release_This(); } \
    void copy_Backwards(const Wrapper* p_src, bool_t deep) \
    { \
        QOR_ASSERT(p_src != NULL); \
        this->m_interface##Name->get##Name##Reserved()->copy_Backwards(p_src->m_interface##Name, deep); \
    }

// The sequences also read and write their items.
#define QOR_SEQUENCE_WRAPPER_LEVELS(Wrapper, Name) \
    QOR_CONTAINER_WRAPPER_LEVELS(Wrapper, Name) \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) \
    { \
        return m_interface##Name->get##Name##Reserved()->readSerialized_Backwards(deserializer); \
    } \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag) \
    { \
        return m_interface##Name->get##Name##Reserved()->writeSerialized_Backwards(serializer, propertyPass, \
                                                                                 headerPass, headerFlag); \
    }

// A tree node writes its children as "nodes"; skipNodes writes a null object there instead.
#define QOR_TREE_NODE_SEQUENCE_WRAPPER_LEVELS(Wrapper, Name) \
    QOR_CONTAINER_WRAPPER_LEVELS(Wrapper, Name) \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) \
    { \
        return m_interface##Name->get##Name##Reserved()->readSerialized_Backwards(deserializer); \
    } \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag, bool_t skipNodes) \
    { \
        return m_interface##Name->get##Name##Reserved()->writeSerialized_Backwards( \
            serializer, propertyPass, headerPass, headerFlag, skipNodes); \
    }

// ---- levels through a qor::Reserved<Owner> companion (init_This, release_This, copy_This, ...)

#define QOR_RESERVED_WRAPPER_COPY(Wrapper, Name) \
    QOR_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    void copy_Backwards(const Wrapper* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        m_interface##Name->get##Name##Reserved()->copy_This(p_src->m_interface##Name); \
    }

// ---- levels whose companion class is defined by a module built later
//
// Their companions follow the backwards naming (copy_Backwards, readSerialized_Backwards,
// writeSerialized_Backwards). The members are templates over the companion class (defaulting to qor::<Name>Reserved), so they
// compile wherever that class is complete and nowhere else; callers write w->init_This() as usual.
// copy_Backwards logs the member's plain signature, which the template's own would follow with
// "[with Companion = qor::<Name>Reserved]".

#define QOR_DEFERRED_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    template <class Companion = qor::Name##Reserved> \
    void init_This() \
    { \
        static_cast<Companion*>(this->m_interface##Name->get##Name##Reserved())->init_This(); \
    } \
    template <class Companion = qor::Name##Reserved> \
    void release_This() \
    { \
        static_cast<Companion*>(this->m_interface##Name->get##Name##Reserved())->release_This(); \
    }

#define QOR_DEFERRED_WRAPPER_COPY(Wrapper, Name) \
    QOR_DEFERRED_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    template <class Companion = qor::Name##Reserved> \
    void copy_Backwards(const Wrapper* p_src) \
    { \
        if (p_src == NULL) \
            qor_assertFailed("void qor::" #Wrapper "::copy_Backwards(const qor::" #Wrapper "*)", "p_src != NULL"); \
        static_cast<Companion*>(this->m_interface##Name->get##Name##Reserved())->copy_Backwards(p_src->m_interface##Name); \
    }

#define QOR_DEFERRED_WRAPPER_SERIALIZABLE(Wrapper, Name) \
    QOR_DEFERRED_WRAPPER_COPY(Wrapper, Name) \
    template <class Companion = qor::Name##Reserved> \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) \
    { \
        return static_cast<Companion*>(this->m_interface##Name->get##Name##Reserved()) \
            ->readSerialized_Backwards(deserializer); \
    } \
    template <class Companion = qor::Name##Reserved> \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag) \
    { \
        return static_cast<Companion*>(this->m_interface##Name->get##Name##Reserved()) \
            ->writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
    }

// In a class template the companion type already depends on the template parameter, so the plain
// forms are deferred by themselves and keep their exact logged signatures.
#define QOR_TEMPLATE_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    void init_This() { this->m_interface##Name->get##Name##Reserved()->init_This(); } \
    void release_This() { this->m_interface##Name->get##Name##Reserved()->release_This(); }

#define QOR_TEMPLATE_WRAPPER_SERIALIZABLE(Wrapper, Name) \
    QOR_TEMPLATE_WRAPPER_INIT_RELEASE(Wrapper, Name) \
    void copy_Backwards(const Wrapper* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        this->m_interface##Name->get##Name##Reserved()->copy_Backwards(p_src->m_interface##Name); \
    } \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) \
    { \
        return this->m_interface##Name->get##Name##Reserved()->readSerialized_Backwards(deserializer); \
    } \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag) \
    { \
        return this->m_interface##Name->get##Name##Reserved()->writeSerialized_Backwards(serializer, propertyPass, \
                                                                                  headerPass, headerFlag); \
    }

// ---- tree-node levels of the project (elements, view items and their 2D and 3D forms)
//
// Their companions' write level takes the flag that skips the child nodes, and so does the
// wrapper's. The template forms name the members through this->, as a base over T requires.

#define QOR_WRAPPER_TREE_NODE_SERIALIZABLE_WITH(Wrapper, Name, self) \
    void init_This() { self m_interface##Name->get##Name##Reserved()->init_This(); } \
    void release_This() { self m_interface##Name->get##Name##Reserved()->release_This(); } \
    void copy_Backwards(const Wrapper* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        self m_interface##Name->get##Name##Reserved()->copy_Backwards(p_src->m_interface##Name); \
    } \
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) \
    { \
        return self m_interface##Name->get##Name##Reserved()->readSerialized_Backwards(deserializer); \
    } \
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag, bool_t skipNodes) \
    { \
        return self m_interface##Name->get##Name##Reserved()->writeSerialized_Backwards( \
            serializer, propertyPass, headerPass, headerFlag, skipNodes); \
    }

#define QOR_WRAPPER_TREE_NODE_SERIALIZABLE(Wrapper, Name) QOR_WRAPPER_TREE_NODE_SERIALIZABLE_WITH(Wrapper, Name, )
#define QOR_TEMPLATE_WRAPPER_TREE_NODE_SERIALIZABLE(Wrapper, Name) \
    QOR_WRAPPER_TREE_NODE_SERIALIZABLE_WITH(Wrapper, Name, this->)

// ---- item levels of the GUI (widget, list, tree, menu, property, tab page and expression node items)
//
// An item's write level takes the children flag, which it hands on unchanged to the view item and
// tree-node levels below it: the tree-node level's members, over T.
#define QOR_TEMPLATE_WRAPPER_ITEM_SERIALIZABLE(Wrapper, Name) QOR_TEMPLATE_WRAPPER_TREE_NODE_SERIALIZABLE(Wrapper, Name)

#endif
