#include "qor_syntaxTree.h"

#include "qor_api_writer.h"
#include "qor_log.h"

#include <utility>
#include <vector>

namespace qor {

namespace {

const char* const PRINT_JSON_SIGNATURE = "virtual void qor::ASTNode::printJson(qor::IJsonWriter*) const";

// Set while a tree is being printed: only the outermost printJson measures the tree.
thread_local bool t_printing = false;

// The depth of the tree under root (root alone is 1), walked with an explicit stack.
struct DepthWalk {
    std::vector<std::pair<const ASTNode*, size_t> > pending;
    size_t childDepth;

    static void push(const ASTNode* child, void* data)
    {
        DepthWalk* walk = static_cast<DepthWalk*>(data);
        walk->pending.emplace_back(child, walk->childDepth);
    }
};

size_t measureDepth(const ASTNode* root)
{
    DepthWalk walk;
    walk.pending.emplace_back(root, 1);
    size_t depth = 0;
    while (!walk.pending.empty()) {
        const std::pair<const ASTNode*, size_t> entry = walk.pending.back();
        walk.pending.pop_back();
        if (entry.second > depth) depth = entry.second;
        walk.childDepth = entry.second + 1;
        entry.first->forEachChild(&DepthWalk::push, &walk);
    }
    return depth;
}

} // namespace

// ---- the base

ASTNode::ASTNode(const ASTNode& source) : m_refCount(0), m_logMessage(source.m_logMessage)
{
    if (m_logMessage != nullptr) m_logMessage->addRef();
}

ASTNode::~ASTNode()
{
    if (m_logMessage != nullptr) m_logMessage->release();
}

void ASTNode::clear()
{
    if (m_logMessage != nullptr) m_logMessage->release();
    m_logMessage = nullptr;
}

const String& ASTNode::getClassName() const { return qor_getNameAssociatedToType<ASTNode>(nullptr); }

bool_t ASTNode::isExpression() const
{
    const unsigned int kind = getKind();
    return (kind >= 29 && kind <= 36) || kind == 38 || kind == 40 || kind == 41;
}

void ASTNode::beginPrintJson(IJsonWriter* writer) const { writer->beginTag("", 0); }

void ASTNode::printJson(IJsonWriter* writer) const
{
    if (!t_printing) {
        if (measureDepth(this) > QOR_SYNTAX_TREE_MAX_NESTING) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", PRINT_JSON_SIGNATURE,
                         "Syntax tree nested deeper than %u levels. Unable to print it",
                         QOR_SYNTAX_TREE_MAX_NESTING);
            return;
        }
        t_printing = true;
        writer->addProperty("kind", getKindText(), 0, 1);
        printFields(writer);
        t_printing = false;
        return;
    }
    writer->addProperty("kind", getKindText(), 0, 1);
    printFields(writer);
}

void ASTNode::endPrintJson(IJsonWriter* writer) const { writer->endTag(0); }

ASTNode* ASTNode::addRef()
{
    qor_interlockedIncrementUInt32(&m_refCount);
    return this;
}

void ASTNode::release()
{
    if (m_refCount > 0) {
        qor_interlockedDecrementUInt32(&m_refCount);
        return;
    }
    // Each node to go hands its children to the work list before it is deleted, so a tree of any
    // depth goes without recursion; a child with other owners only loses one.
    List<ASTNode*> pending;
    pending.pushBack(this);
    while (!pending.isEmpty()) {
        ASTNode* node = pending.back();
        pending.popBack();
        if (node->m_refCount > 0) {
            qor_interlockedDecrementUInt32(&node->m_refCount);
            continue;
        }
        node->detachChildren(pending);
        delete node;
    }
}

void ASTNode::setLogMessage(ParserLogMessage* message)
{
    if (m_logMessage != nullptr) m_logMessage->release();
    m_logMessage = message;
}

// ---- the node classes, field by field

#define QOR_AST_INIT_NODE(key) m_##key = nullptr;
#define QOR_AST_INIT_LIST(key)
#define QOR_AST_INIT_TEXT(key) m_##key.clear();
#define QOR_AST_INIT_FLAG(key) m_##key = 0;
#define QOR_AST_INIT_BYTES(key)
#define QOR_AST_INIT_SIZES(key)
#define QOR_AST_INIT(type, key) QOR_AST_INIT_##type(key)

#define QOR_AST_RELEASE_NODE(key) \
    if (m_##key != nullptr) m_##key->release(); \
    m_##key = nullptr;
#define QOR_AST_RELEASE_LIST(key) \
    for (auto it = m_##key.begin(); it != m_##key.end(); ++it) { \
        ASTNode* node = *it; \
        QOR_ASSERT(node != NULL); \
        node->release(); \
    } \
    m_##key.clear();
#define QOR_AST_RELEASE_TEXT(key) m_##key.clear();
#define QOR_AST_RELEASE_FLAG(key)
#define QOR_AST_RELEASE_BYTES(key) m_##key.clear();
#define QOR_AST_RELEASE_SIZES(key) m_##key.clear();
#define QOR_AST_RELEASE(type, key) QOR_AST_RELEASE_##type(key)

#define QOR_AST_DETACH_NODE(key) \
    if (m_##key != nullptr) out.pushBack(m_##key); \
    m_##key = nullptr;
#define QOR_AST_DETACH_LIST(key) \
    for (auto it = m_##key.begin(); it != m_##key.end(); ++it) \
        if (*it != nullptr) out.pushBack(*it); \
    m_##key.clear();
#define QOR_AST_DETACH_TEXT(key)
#define QOR_AST_DETACH_FLAG(key)
#define QOR_AST_DETACH_BYTES(key)
#define QOR_AST_DETACH_SIZES(key)
#define QOR_AST_DETACH(type, key) QOR_AST_DETACH_##type(key)

#define QOR_AST_COPY_NODE(key) m_##key = source.m_##key != nullptr ? source.m_##key->addRef() : nullptr;
#define QOR_AST_COPY_LIST(key) \
    for (auto it = source.m_##key.beginConst(); it != source.m_##key.endConst(); ++it) { \
        ASTNode* node = *it; \
        QOR_ASSERT(node != NULL); \
        m_##key.pushBack(node->addRef()); \
    }
#define QOR_AST_COPY_TEXT(key) m_##key = source.m_##key;
#define QOR_AST_COPY_FLAG(key) m_##key = source.m_##key;
#define QOR_AST_COPY_BYTES(key) m_##key = source.m_##key;
#define QOR_AST_COPY_SIZES(key) m_##key = source.m_##key;
#define QOR_AST_COPY(type, key) QOR_AST_COPY_##type(key)

#define QOR_AST_PRINT_NODE(key) \
    writer->beginTag(#key, 0); \
    if (m_##key != nullptr) m_##key->printJson(writer); \
    writer->endTag(0);
#define QOR_AST_PRINT_LIST(key) \
    writer->beginTag(#key, 1); \
    for (auto it = m_##key.beginConst(); it != m_##key.endConst(); ++it) { \
        const ASTNode* node = *it; \
        QOR_ASSERT(node != NULL); \
        writer->beginTag("", 0); \
        node->printJson(writer); \
        writer->endTag(0); \
    } \
    writer->endTag(1);
#define QOR_AST_PRINT_TEXT(key) writer->addProperty(#key, m_##key, 0, 1);
#define QOR_AST_PRINT_FLAG(key) writer->addProperty(#key, m_##key ? "true" : "false", 0, 1);
#define QOR_AST_PRINT_BYTES(key)
#define QOR_AST_PRINT_SIZES(key)
#define QOR_AST_PRINT(type, key) QOR_AST_PRINT_##type(key)

#define QOR_AST_VISIT_NODE(key) \
    if (m_##key != nullptr) visit(m_##key, context);
#define QOR_AST_VISIT_LIST(key) \
    for (auto it = m_##key.beginConst(); it != m_##key.endConst(); ++it) \
        if (*it != nullptr) visit(*it, context);
#define QOR_AST_VISIT_TEXT(key)
#define QOR_AST_VISIT_FLAG(key)
#define QOR_AST_VISIT_BYTES(key)
#define QOR_AST_VISIT_SIZES(key)
#define QOR_AST_VISIT(type, key) QOR_AST_VISIT_##type(key)

// The parameters some classes leave unused.
#define QOR_AST_DEFINE_NODE_CLASS(Stem, kind, FIELDS) \
    Stem##ASTNode::Stem##ASTNode(const Stem##ASTNode& source) : ASTNode(source) \
    { \
        Stem##ASTNode::init_This(); \
        Stem##ASTNode::copy_Backwards(source); \
    } \
    const String& Stem##ASTNode::getClassName() const { return qor_getNameAssociatedToType<Stem##ASTNode>(nullptr); } \
    void Stem##ASTNode::init_This() { FIELDS(QOR_AST_INIT) } \
    void Stem##ASTNode::release_This() { FIELDS(QOR_AST_RELEASE) } \
    void Stem##ASTNode::copy_Backwards(const Stem##ASTNode& source) \
    { \
        (void)source; \
        FIELDS(QOR_AST_COPY) \
    } \
    void Stem##ASTNode::detachChildren(List<ASTNode*>& out) \
    { \
        (void)out; \
        FIELDS(QOR_AST_DETACH) \
    } \
    void Stem##ASTNode::printFields(IJsonWriter* writer) const \
    { \
        (void)writer; \
        FIELDS(QOR_AST_PRINT) \
    } \
    void Stem##ASTNode::forEachChild(void (*visit)(const ASTNode* child, void* context), void* context) const \
    { \
        (void)visit; \
        (void)context; \
        FIELDS(QOR_AST_VISIT) \
    }
QOR_AST_NODE_CLASSES(QOR_AST_DEFINE_NODE_CLASS)
#undef QOR_AST_DEFINE_NODE_CLASS

ASTNode* MemberExpressionASTNode::getRootObject() const
{
    const ASTNode* object = m_object;
    while (object != nullptr && object->getKind() == QOR_AST_NODE_KIND_MEMBER_EXPRESSION)
        object = static_cast<const MemberExpressionASTNode*>(object)->m_object;
    if (object == nullptr || object->getKind() != QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION) return nullptr;
    return const_cast<ASTNode*>(object);
}

} // namespace qor
