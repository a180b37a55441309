// Name-keyed tree nodes and the parsed element records built on them.
//
// qor::TreeNodeHashMap<K> keeps at most one child per key, qor::TreeNodeHashMultiMap<K> any number
// per key in arrival order. They are light polymorphic classes, not framework objects: no
// qor::Object base, class GUID, companion or serialization, and their own reference count (0 = one
// owner). A child container holds one counted reference on each child; the child's m_parent points
// back without one. The XML and JSON parsers build trees of qor::XmlElement / qor::JsonElement,
// whose texts are views into the parser's input bytes: the records never copy or own text.
#ifndef QOR_API_CORE_PARSER_H
#define QOR_API_CORE_PARSER_H

#include "qor_api_core.h"
#include "qor_array.h"
#include "qor_elementSlab.h"
#include "qor_hashmap.h"
#include "qor_hashmultimap.h"
#include "qor_log.h"
#include "qor_string.h"
#include "qor_threading.h"
#include "qor_wrappedString.h"

namespace qor {

// The child map of a tree node: the map, its entries and its bucket lists take their memory where
// the nodes do (the slab of the parse that builds them).
template <class Map>
class ElementChildMap : public Map {
public:
    ElementChildMap() { this->setAllocatorUnsafe(qor_getElementAllocator()); }

    QOR_ELEMENT_SLAB_ALLOCATION
};

// The child map of a multi-map node: the value array of each key, made empty with its entry, is
// given the map's allocator before its first value, so that it too lives in the slab.
template <typename K, typename V>
class ElementChildMap<HashMultiMap<K, V> > : public HashMultiMap<K, V> {
public:
    typedef HashMultiMapBase<K, V, Hash<K>, EqualTo<K> > Base;
    typedef typename Base::Values Values;

    ElementChildMap() { this->setAllocatorUnsafe(qor_getElementAllocator()); }

    Values* pushFront(const K& key, const V& value, bool_t* existed) override { return add(key, value, existed, true); }
    Values* pushBack(const K& key, const V& value, bool_t* existed) override { return add(key, value, existed, false); }

    QOR_ELEMENT_SLAB_ALLOCATION

private:
    Values* add(const K& key, const V& value, bool_t* existed, bool atFront)
    {
        bool_t present = 0;
        typename Base::Entry* entry = HashGroupChain<Base>::enter(*this, key, &present, atFront);
        if (!present) entry->m_second.setAllocatorUnsafe(this->m_allocator);
        entry->m_second.pushBack(value);
        if (existed != nullptr) *existed = present;
        return &entry->m_second;
    }
};

template <typename K>
class TreeNodeHashMap {
public:
    typedef HashMap<K, TreeNodeHashMap<K>*> Nodes;

    QOR_ELEMENT_SLAB_ALLOCATION

    TreeNodeHashMap() : m_parent(nullptr), m_nodes(nullptr), m_refCount(0) {}
    virtual ~TreeNodeHashMap() { release_This(); }

    // Self-copy is a no-op; a source inside this node's own subtree is kept alive while the
    // children it hangs under are released.
    virtual void copy(const TreeNodeHashMap<K>* p_src)
    {
        if (p_src == this) return;
        TreeNodeHashMap<K>* source = const_cast<TreeNodeHashMap<K>*>(p_src);
        source->addRef();
        clear();
        copy_This(*p_src);
        source->release();
    }

    virtual void clear()
    {
        release_This();
        m_parent = nullptr;
        m_nodes = nullptr;
    }

    virtual void pushFront(const K& key, TreeNodeHashMap<K>* p_node)
    {
        if (m_nodes == nullptr) m_nodes = new ElementChildMap<Nodes>();
        QOR_ASSERT(p_node != NULL);
        link(key, p_node, true);
    }
    virtual void pushBack(const K& key, TreeNodeHashMap<K>* p_node)
    {
        if (m_nodes == nullptr) m_nodes = new ElementChildMap<Nodes>();
        QOR_ASSERT(p_node != NULL);
        link(key, p_node, false);
    }

    // What pushBack followed by the caller's release does, in one step: the caller's reference
    // passes to this node, or the node is released when its key is present.
    void adoptBack(const K& key, TreeNodeHashMap<K>* p_node)
    {
        if (m_nodes == nullptr) m_nodes = new ElementChildMap<Nodes>();
        TreeNodeHashMap<K>* formerParent = p_node->m_parent;
        p_node->m_parent = this;
        if (!m_nodes->pushBack(key, p_node, nullptr)) {
            p_node->m_parent = formerParent;
            p_node->release();
        }
    }

    virtual TreeNodeHashMap<K>* findNode(const K& key) const
    {
        if (m_nodes == nullptr) return nullptr;
        typename Nodes::iterator found = m_nodes->findConst(key);
        return found != m_nodes->endConst() ? found->m_second : nullptr;
    }

    virtual TreeNodeHashMap<K>* getParent() const { return m_parent; }
    virtual void setParent(TreeNodeHashMap<K>* p_parent) { m_parent = p_parent; }
    virtual Nodes* getNodes() const { return m_nodes; }

    virtual void clearNodes()
    {
        if (m_nodes == nullptr) return;
        for (typename Nodes::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            QOR_ASSERT(it->m_second != NULL);
            detachChild(it->m_second);
        }
        m_nodes->release();
        m_nodes = nullptr;
    }

    virtual TreeNodeHashMap<K>* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    virtual void release()
    {
        if (m_refCount == 0) {
            ElementReleaseBatch batch;
            delete this;
        } else
            qor_interlockedDecrementUInt32(&m_refCount);
    }

    // Releases the children and the child map; m_nodes keeps its (now dangling) value.
    void release_This()
    {
        if (m_nodes == nullptr) return;
        for (typename Nodes::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            QOR_ASSERT(it->m_second != NULL);
            detachChild(it->m_second);
        }
        m_nodes->release();
    }

    // Appends plain nodes copied depth first from the source's children, keys in chain order.
    void copy_This(const TreeNodeHashMap<K>& p_src)
    {
        if (p_src.m_nodes == nullptr) return;
        for (typename Nodes::iterator it = p_src.m_nodes->beginConst(); it != p_src.m_nodes->endConst(); ++it) {
            QOR_ASSERT(it->m_second != NULL);
            TreeNodeHashMap<K>* copied = new TreeNodeHashMap<K>();
            copied->copy_This(*it->m_second);
            pushBack(it->m_first, copied);
            copied->release();
        }
    }

    TreeNodeHashMap<K>* m_parent;
    Nodes* m_nodes;
    volatile unsigned int m_refCount;

private:
    // A child that leaves this node forgets it unless it has moved under another parent since.
    void detachChild(TreeNodeHashMap<K>* child)
    {
        if (child->m_parent == this) child->m_parent = nullptr;
        child->release();
    }

    // A present key keeps its child: the refused node is left unlinked and unreferenced, so the
    // caller's release frees it.
    void link(const K& key, TreeNodeHashMap<K>* p_node, bool atFront)
    {
        if (m_nodes->findConst(key) != m_nodes->endConst()) return;
        p_node->m_parent = this;
        p_node->addRef();
        if (atFront)
            m_nodes->pushFront(key, p_node, nullptr);
        else
            m_nodes->pushBack(key, p_node, nullptr);
    }

    TreeNodeHashMap(const TreeNodeHashMap&) = delete;
    TreeNodeHashMap& operator=(const TreeNodeHashMap&) = delete;
};

template <typename K>
class TreeNodeHashMultiMap {
public:
    typedef HashMultiMap<K, TreeNodeHashMultiMap<K>*> Nodes;
    typedef Array<TreeNodeHashMultiMap<K>*> NodeArray;

    QOR_ELEMENT_SLAB_ALLOCATION

    TreeNodeHashMultiMap() : m_parent(nullptr), m_nodes(nullptr), m_refCount(0) {}
    virtual ~TreeNodeHashMultiMap() { release_This(); }

    virtual void copy(const TreeNodeHashMultiMap<K>* p_src)
    {
        if (p_src == this) return;
        TreeNodeHashMultiMap<K>* source = const_cast<TreeNodeHashMultiMap<K>*>(p_src);
        source->addRef();
        clear();
        copy_This(*p_src);
        source->release();
    }

    virtual void clear()
    {
        release_This();
        m_parent = nullptr;
        m_nodes = nullptr;
    }

    // A present key gets the child appended to its array, from either end.
    virtual Array<TreeNodeHashMultiMap<K>*>* pushFront(const K& key, TreeNodeHashMultiMap<K>* p_node)
    {
        if (m_nodes == nullptr) m_nodes = new ElementChildMap<Nodes>();
        QOR_ASSERT(p_node != NULL);
        p_node->m_parent = this;
        p_node->addRef();
        return m_nodes->pushFront(key, p_node, nullptr);
    }

    virtual Array<TreeNodeHashMultiMap<K>*>* pushBack(const K& key, TreeNodeHashMultiMap<K>* p_node)
    {
        if (m_nodes == nullptr) m_nodes = new ElementChildMap<Nodes>();
        QOR_ASSERT(p_node != NULL);
        p_node->m_parent = this;
        p_node->addRef();
        return m_nodes->pushBack(key, p_node, nullptr);
    }

    // What pushBack followed by the caller's release does, in one step: the caller's reference
    // passes to this node.
    NodeArray* adoptBack(const K& key, TreeNodeHashMultiMap<K>* p_node)
    {
        if (m_nodes == nullptr) m_nodes = new ElementChildMap<Nodes>();
        p_node->m_parent = this;
        return m_nodes->pushBack(key, p_node, nullptr);
    }

    // The key's array stays in place while the key's entry lives.
    virtual NodeArray* findVectorOfNodes(const K& key) const
    {
        if (m_nodes == nullptr) return nullptr;
        typename Nodes::iterator found = m_nodes->findConst(key);
        return found != m_nodes->endConst() ? &found->m_second : nullptr;
    }

    virtual TreeNodeHashMultiMap<K>* findNode(const K& key, unsigned long index) const
    {
        NodeArray* nodes = findVectorOfNodes(key);
        if (nodes == nullptr || index >= nodes->getSize()) return nullptr;
        return nodes->getData()[index];
    }

    virtual TreeNodeHashMultiMap<K>* getParent() const { return m_parent; }
    virtual void setParent(TreeNodeHashMultiMap<K>* p_parent) { m_parent = p_parent; }
    virtual Nodes* getNodes() const { return m_nodes; }

    virtual void clearNodes()
    {
        if (m_nodes == nullptr) return;
        for (typename Nodes::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            for (unsigned long n = 0; n < it->m_second.getSize(); ++n) {
                TreeNodeHashMultiMap<K>* curNode = it->m_second.getData()[n];
                QOR_ASSERT(curNode != NULL);
                detachChild(curNode);
            }
        }
        m_nodes->release();
        m_nodes = nullptr;
    }

    virtual TreeNodeHashMultiMap<K>* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    virtual void release()
    {
        if (m_refCount == 0) {
            ElementReleaseBatch batch;
            delete this;
        } else
            qor_interlockedDecrementUInt32(&m_refCount);
    }

    void release_This()
    {
        if (m_nodes == nullptr) return;
        for (typename Nodes::iterator it = m_nodes->begin(); it != m_nodes->end(); ++it) {
            for (unsigned long n = 0; n < it->m_second.getSize(); ++n) {
                TreeNodeHashMultiMap<K>* curNode = it->m_second.getData()[n];
                QOR_ASSERT(curNode != NULL);
                detachChild(curNode);
            }
        }
        m_nodes->release();
    }

    // Keeps the order of the keys and, under each key, the order of the children.
    void copy_This(const TreeNodeHashMultiMap<K>& p_src)
    {
        if (p_src.m_nodes == nullptr) return;
        for (typename Nodes::iterator it = p_src.m_nodes->beginConst(); it != p_src.m_nodes->endConst(); ++it) {
            for (unsigned long n = 0; n < it->m_second.getSize(); ++n) {
                const TreeNodeHashMultiMap<K>* srcNode = it->m_second.getData()[n];
                QOR_ASSERT(srcNode != NULL);
                TreeNodeHashMultiMap<K>* copied = new TreeNodeHashMultiMap<K>();
                copied->copy_This(*srcNode);
                pushBack(it->m_first, copied);
                copied->release();
            }
        }
    }

    TreeNodeHashMultiMap<K>* m_parent;
    Nodes* m_nodes;
    volatile unsigned int m_refCount;

private:
    void detachChild(TreeNodeHashMultiMap<K>* child)
    {
        if (child->m_parent == this) child->m_parent = nullptr;
        child->release();
    }

    TreeNodeHashMultiMap(const TreeNodeHashMultiMap&) = delete;
    TreeNodeHashMultiMap& operator=(const TreeNodeHashMultiMap&) = delete;
};

typedef HashMap<WrappedString, WrappedString> ElementAttributes;

// One XML element, processing instruction or closing tag; children under their tag names.
class XmlElement : public TreeNodeHashMultiMap<WrappedString> {
public:
    typedef TreeNodeHashMultiMap<WrappedString> Base;

    XmlElement() : m_processingInstruction(0), m_endTag(0), m_cachedItems(nullptr)
    {
        m_attributes.setAllocatorUnsafe(qor_getElementAllocator());
        init_This();
    }
    ~XmlElement() override { release_This(); }

    // The cached "item" array lives in the child container: forget it whenever that goes.
    void copy(const Base* p_src) override
    {
        Base::copy(p_src);
        if (p_src != this) m_cachedItems = nullptr;
    }
    void clear() override
    {
        Base::clear();
        m_cachedItems = nullptr;
    }
    void clearNodes() override
    {
        Base::clearNodes();
        m_cachedItems = nullptr;
    }

    virtual const WrappedString& getName() const { return m_name; }
    virtual void setName(const WrappedString& name) { m_name = name; }
    virtual const ElementAttributes& getAttributes() const { return m_attributes; }
    // Merges: present names keep their values; new pairs follow in the given map's order.
    virtual void setAttributes(const ElementAttributes& attributes)
    {
        for (ElementAttributes::iterator it = attributes.beginConst(); it != attributes.endConst(); ++it)
            m_attributes.pushBack(it->m_first, it->m_second, nullptr);
    }
    virtual ElementAttributes& getMutableAttributes() { return m_attributes; }
    virtual const WrappedString& getContent() const { return m_content; }
    virtual void setContent(const WrappedString& content) { m_content = content; }
    virtual bool_t isProcessingInstruction() const { return m_processingInstruction; }
    virtual void setProcessingInstruction(unsigned char processingInstruction)
    {
        m_processingInstruction = processingInstruction;
    }
    virtual bool_t getEndTag() const { return m_endTag; }
    virtual void setEndTag(unsigned char endTag) { m_endTag = endTag; }

    // The children named "item", looked up once and then answered from the cache; a miss is not
    // cached, so items added later are found.
    virtual NodeArray* getItems() const
    {
        static const String itemKey("item");
        if (m_cachedItems != nullptr) return m_cachedItems;
        m_cachedItems = findVectorOfNodes(itemKey.getWrapped());
        return m_cachedItems;
    }

    void init_This()
    {
        m_processingInstruction = 0;
        m_endTag = 0;
        m_cachedItems = nullptr;
    }
    void release_This() {}

    WrappedString m_name;
    ElementAttributes m_attributes;
    WrappedString m_content;
    bool_t m_processingInstruction;
    bool_t m_endTag;
    mutable NodeArray* m_cachedItems;
};

// One JSON object or array: object and array members are named children, scalar members
// attributes; the object and array items of an array are kept apart in m_items.
class JsonElement : public TreeNodeHashMap<WrappedString> {
public:
    typedef TreeNodeHashMap<WrappedString> Base;

    JsonElement() : m_endTag(0)
    {
        m_attributes.setAllocatorUnsafe(qor_getElementAllocator());
        m_items.setAllocatorUnsafe(qor_getElementAllocator());
        init_This();
    }
    ~JsonElement() override { release_This(); }

    virtual const WrappedString& getName() const { return m_name; }
    virtual const ElementAttributes& getAttributes() const { return m_attributes; }
    virtual ElementAttributes& getMutableAttributes() { return m_attributes; }
    virtual const WrappedString& getContent() const { return m_content; }
    virtual bool_t getEndTag() const { return m_endTag; }
    virtual unsigned int getNumOfItems() const { return static_cast<unsigned int>(m_items.getSize()); }
    virtual JsonElement* getItem(unsigned int index) const
    {
        return index < m_items.getSize() ? m_items.getData()[index] : nullptr;
    }
    virtual void setName(const WrappedString& name) { m_name = name; }
    virtual void setAttributes(const ElementAttributes& attributes)
    {
        for (ElementAttributes::iterator it = attributes.beginConst(); it != attributes.endConst(); ++it)
            m_attributes.pushBack(it->m_first, it->m_second, nullptr);
    }
    virtual void setContent(const WrappedString& content) { m_content = content; }
    virtual void setEndTag(unsigned char endTag) { m_endTag = endTag; }

    virtual void insertItem(JsonElement* p_item)
    {
        QOR_ASSERT(p_item != NULL);
        p_item->addRef();
        m_items.pushBack(p_item);
        p_item->setParent(this);
    }

    // What insertItem followed by the caller's release does, in one step.
    void adoptItem(JsonElement* p_item)
    {
        m_items.pushBack(p_item);
        p_item->m_parent = this;
    }

    void init_This() { m_endTag = 0; }

    // Items go before the named children (the base destructor releases those).
    void release_This()
    {
        for (unsigned long n = 0; n < m_items.getSize(); ++n) {
            QOR_ASSERT(m_items.getData()[n] != NULL);
            JsonElement* item = m_items.getData()[n];
            if (item->m_parent == this) item->m_parent = nullptr;
            item->release();
        }
        m_items.clear();
    }

    WrappedString m_name;
    ElementAttributes m_attributes;
    WrappedString m_content;
    bool_t m_endTag;
    Array<JsonElement*> m_items;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::XmlElement, "XmlElement")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::JsonElement, "JsonElement")

#endif
