// The rules that read declarations: type names, pointer parts and identifiers (plain identifiers,
// labels, declarations with their declarators, function definitions).
#include "qor_ansiC.h"

#include <cstdio>

namespace qor {

using namespace ansiC;

namespace {

// Null counts as no kind at all, so callers can pass a missing parent or the last node of an empty
// queue directly.
bool_t isKind(const ASTNode* node, ASTNodeTypeEnum kind) { return node != nullptr && node->getKind() == kind; }

// ---- type names

// The type name being read by one evaluate of the type-name rule.
class TypeNameReader {
public:
    // No node is created yet. A keyword such as "return" can thus be turned down without anything
    // to release. The first token is held by reference and has to outlive the reader.
    TypeNameReader(IProgramTextParser* parser, const Token& first) : m_parser(parser), m_first(first), m_node(nullptr) {}

    // Processes one keyword; false when the rule's own token is no type word.
    bool_t process(const Token& word)
    {
        // Qualifiers and signs come first because they can stand anywhere in the type name. A
        // repeated long or short is handled next, and what remains is looked up as a type in
        // processBuiltinType.
        const String text = textOf(word);
        if (text == "static") return setOnce(word, m_isStatic(), DIAGNOSTIC_DUPLICATE_STATIC);
        if (text == "const") return setOnce(word, m_isConst(), DIAGNOSTIC_DUPLICATE_CONST);
        if (text == "signed") return processSign(word, 1);
        if (text == "unsigned") return processSign(word, 0);
        if (m_node != nullptr && m_node->m_typeSpecifier == "long") {
            if (text == "long") {
                // In "long long long" the second word sets m_isLong and the third finds it set and
                // is reported.
                if (m_node->m_isLong || !m_base.m_acceptsLong)
                    raise(word, DIAGNOSTIC_DUPLICATE_LONG);
                else
                    m_node->m_isLong = 1;
                return 1;
            }
            // "long short" is reported here, since the base type long does not accept short; the
            // type read so far stays as it is.
            if (text == "short" && !m_base.m_acceptsShort) {
                raise(word, DIAGNOSTIC_LONG_AND_SHORT);
                return 1;
            }
        } else if (m_node != nullptr && m_node->m_typeSpecifier == "short") {
            if (text == "short") {
                // The base type short does not accept short, so the second word of "short short"
                // is already reported.
                if (m_node->m_isShort || !m_base.m_acceptsShort)
                    raise(word, DIAGNOSTIC_DUPLICATE_SHORT);
                else
                    m_node->m_isShort = 1;
                return 1;
            }
            if (text == "long" && !m_base.m_acceptsLong) {
                raise(word, DIAGNOSTIC_LONG_AND_SHORT);
                return 1;
            }
        }
        return processBuiltinType(word, text);
    }

    // Raw text, the implied int, the node.
    TypeNameASTNode* finish()
    {
        // A sign alone means int: "unsigned x" gets the specifier "int" and the raw text "unsigned
        // int". This has to come before the raw text is put together. A successful process call
        // must have come first, because m_node is used unchecked.
        if (m_node->m_typeSpecifier.getLength() == 0 && (m_node->m_isSigned || m_node->m_isUnsigned))
            m_node->m_typeSpecifier = "int";
        // The words come out in a fixed order whatever the source order was: "const static char"
        // becomes "static const char". For "long long" the flag gives the first word and the
        // specifier the second.
        String raw;
        if (m_node->m_isStatic) raw += "static ";
        if (m_node->m_isConst) raw += "const ";
        if (m_node->m_isSigned) raw += "signed ";
        if (m_node->m_isUnsigned) raw += "unsigned ";
        if (m_node->m_isShort) raw += "short ";
        if (m_node->m_isLong) raw += "long ";
        raw += m_node->m_typeSpecifier;
        m_node->m_raw = raw;
        return m_node;
    }

    // Needs m_node, since raiseDiagnostic attaches the message to it. The callers have either
    // created the node through node() or found it set.
    void raise(const Token& offending, DiagnosticEnum diagnostic, const char* argument = "")
    {
        raiseDiagnostic(m_parser, m_node, m_first, offending, diagnostic, argument);
    }

    TypeNameASTNode* node()
    {
        if (m_node == nullptr) m_node = new TypeNameASTNode();
        return m_node;
    }

private:
    // Named like a field but a call: it returns a reference into the node and creates the node
    // when there is none. A leading "static" or "const" therefore starts a type name by itself.
    bool_t& m_isStatic() { return node()->m_isStatic; }
    bool_t& m_isConst() { return node()->m_isConst; }

    // A repeated word is reported but still counts as processed, so "const const int" reads on and
    // yields a const int.
    bool_t setOnce(const Token& word, bool_t& flag, DiagnosticEnum duplicate)
    {
        if (flag)
            raise(word, duplicate);
        else
            flag = 1;
        return 1;
    }

    // Returns 1 in every case, so a rejected sign is consumed and the reading goes on. The sign is
    // set only when no check objects: in "signed unsigned" the first one stands.
    bool_t processSign(const Token& word, bool_t isSigned)
    {
        TypeNameASTNode* typeName = node();
        bool_t& flag = isSigned ? typeName->m_isSigned : typeName->m_isUnsigned;
        // Until a base type is taken, m_base is default constructed, and its default flags decide
        // whether a sign may come first.
        const bool_t accepted = isSigned ? m_base.m_acceptsSigned : m_base.m_acceptsUnsigned;
        const bool_t opposite = isSigned ? typeName->m_isUnsigned : typeName->m_isSigned;
        if (flag)
            raise(word, isSigned ? DIAGNOSTIC_DUPLICATE_SIGNED : DIAGNOSTIC_DUPLICATE_UNSIGNED);
        else if (!accepted)
            raise(word, isSigned ? DIAGNOSTIC_SIGNED_WITH : DIAGNOSTIC_UNSIGNED_WITH, m_base.m_name.m_data);
        else if (opposite)
            raise(word, DIAGNOSTIC_SIGNED_AND_UNSIGNED);
        else
            flag = 1;
        return 1;
    }

    // Returns 0 in one case: the word is no builtin type and no node exists yet, which means that
    // the rule does not apply. Once a type name has begun, an unknown word is reported and the
    // type read so far is kept.
    bool_t processBuiltinType(const Token& word, const String& text)
    {
        const BuiltinTypeSpecifierMap& types = m_parser->getBuiltinTypeSpecifiers();
        auto found = types.findConst(text);
        if (found == types.endConst()) {
            if (m_node == nullptr) return 0;
            raise(word, DIAGNOSTIC_EXPECTED_UNQUALIFIED_ID, text.m_data);
        } else {
            const BuiltinTypeSpecifier& type = found->m_second;
            TypeNameASTNode* typeName = node();
            bool_t take = 1;
            // "short int" turns the earlier specifier into the flag m_isShort and then takes "int"
            // as the specifier. "short double" is reported, yet double still replaces short
            // because take stays 1.
            if (typeName->m_typeSpecifier == "short" && !typeName->m_isShort) {
                if (type.m_acceptsShort)
                    typeName->m_isShort = 1;
                else
                    raise(word, DIAGNOSTIC_SHORT_WITH, type.m_name.m_data);
            } else if (typeName->m_typeSpecifier == "long" && !typeName->m_isLong) {
                // Works like short above: "long double" sets m_isLong and takes "double", while
                // "long float" is reported and goes on as float.
                if (type.m_acceptsLong)
                    typeName->m_isLong = 1;
                else
                    raise(word, DIAGNOSTIC_LONG_WITH, type.m_name.m_data);
            } else if (typeName->m_typeSpecifier.getLength() != 0) {
                // A second type is reported and dropped, so "int char" stays int.
                raise(word, DIAGNOSTIC_TWO_TYPES);
                take = 0;
            }
            if (take) {
                // The specifier and m_base change together, since the later sign and size checks
                // read the flags of m_base.
                typeName->m_typeSpecifier = text;
                m_base = type;
            }
        }
        // A sign the base type does not take is dropped.
        if (!m_base.m_acceptsSigned && m_node->m_isSigned) {
            raise(word, DIAGNOSTIC_SIGNED_HAS_BEEN_WITH, m_base.m_name.m_data);
            m_node->m_isSigned = 0;
        } else if (!m_base.m_acceptsUnsigned && m_node->m_isUnsigned) {
            // In "unsigned float" the sign was accepted before the type was known. It is reported
            // now and cleared, and the raw text becomes "float".
            raise(word, DIAGNOSTIC_UNSIGNED_HAS_BEEN_WITH, m_base.m_name.m_data);
            m_node->m_isUnsigned = 0;
        }
        return 1;
    }

    IProgramTextParser* m_parser;
    const Token& m_first;
    TypeNameASTNode* m_node;
    BuiltinTypeSpecifier m_base;
};

// Null stands for the end of the tokens. "*" is left to the pointers rule, and ")" lets a cast
// such as "(int)" end. Punctuators that are not listed, and other tokens such as literals, do not
// end the type name; the rule reports and skips them.
bool_t endsTypeName(const Token* token)
{
    if (token == nullptr || token->m_type == QOR_TOKEN_TYPE_IDENTIFIER) return 1;
    if (token->m_type != QOR_TOKEN_TYPE_PUNCTUATOR) return 0;
    for (const char* text : {";", "*", "(", ")", "{"})
        if (token->m_text == text) return 1;
    return 0;
}

// ---- declarators

// Turns the nodes of a declarator line into declarators of one declaration.
class DeclaratorBuilder {
public:
    // Takes over the caller's reference to the pending pointers. The first declarator made takes
    // them, so in "int *a, b" the pointers go to a and b has none.
    DeclaratorBuilder(IProgramTextParser* parser, VariableAndOrFunctionDeclarationASTNode* declaration,
                      PointersASTNode* pending)
        : m_parser(parser), m_declaration(declaration), m_pending(pending)
    {
    }
    ~DeclaratorBuilder()
    {
        // Pointers that no declarator took are released here, as on a failed or empty line.
        if (m_pending != nullptr) m_pending->release();
    }

    // One part of the line: its pointers (when it starts with some) and its first other node.
    // False when the declaration must fail.
    bool_t convertPart(QueueReservedASTNode* part)
    {
        auto it = part->m_list.begin();
        if (it == part->m_list.end()) return 1;
        if (isKind(*it, QOR_AST_NODE_KIND_POINTERS)) {
            // Pointers still pending from a part of no known shape: the declaration is ambiguous.
            if (m_pending != nullptr) return 0;
            // The part is released with the whole line after conversion, so the builder needs a
            // reference of its own.
            m_pending = static_cast<PointersASTNode*>((*it)->addRef());
            ++it;
            if (it == part->m_list.end()) return 1;
        }
        return convert(*it);
    }

    // The line was read as an expression, and its shape decides the declarator: "x = 5" is a
    // variable with an initialiser, "a[3]" an array and "f(int b)" a function. Other shapes add no
    // declarator and still return 1. The one failure comes from an array with too many
    // initialisers.
    bool_t convert(ASTNode* node)
    {
        if (isKind(node, QOR_AST_NODE_KIND_ASSIGNMENT_EXPRESSION)) {
            AssignmentExpressionASTNode* assignment = static_cast<AssignmentExpressionASTNode*>(node);
            if (isKind(assignment->m_left, QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION)) {
                VariableDeclaratorASTNode* declarator = newVariable(assignment->m_left);
                declarator->m_init = addRefOf(assignment->m_right);
                return 1;
            }
            MemberExpressionASTNode* access = subscriptsOf(assignment->m_left);
            if (access == nullptr) return 1;
            VariableDeclaratorASTNode* declarator = newArray(access);
            declarator->m_init = addRefOf(assignment->m_right);
            return sizeArrayFromInit(declarator);
        }
        if (isKind(node, QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION)) {
            newVariable(node);
            return 1;
        }
        if (MemberExpressionASTNode* access = subscriptsOf(node)) {
            newArray(access);
            return 1;
        }
        if (isKind(node, QOR_AST_NODE_KIND_CALL_EXPRESSION)) {
            CallExpressionASTNode* call = static_cast<CallExpressionASTNode*>(node);
            // A call of anything but a plain name gives no declarator.
            if (!isKind(call->m_callee, QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION)) return 1;
            FunctionDeclaratorASTNode* declarator = new FunctionDeclaratorASTNode();
            declarator->m_name = call->m_callee->addRef();
            declarator->m_pointers = takePending();
            for (auto it2 = call->m_arguments.begin(); it2 != call->m_arguments.end(); ++it2) {
                QOR_ASSERT(*it2 != NULL);
                // An argument that is no declaration is left out, so the bare type name in
                // "f(void)" adds no parameter.
                if (ParameterDeclarationASTNode* parameter = parameterOf(*it2))
                    declarator->m_parameters.pushBack(parameter);
            }
            m_declaration->m_declarators.pushBack(declarator);
        }
        return 1;
    }

private:
    static ASTNode* addRefOf(ASTNode* node) { return node != nullptr ? node->addRef() : nullptr; }

    // Clearing m_pending hands the reference over. Without it the destructor would release the
    // pointers again, and the next declarator would get them too.
    ASTNode* takePending()
    {
        ASTNode* pointers = m_pending;
        m_pending = nullptr;
        return pointers;
    }

    // A subscript chain with an identifier at its root, or null.
    static MemberExpressionASTNode* subscriptsOf(ASTNode* node)
    {
        // "a[2][3]" is one access inside another, and getRootObject leads down to a. An access
        // that is not computed is no array declarator.
        if (!isKind(node, QOR_AST_NODE_KIND_MEMBER_EXPRESSION)) return nullptr;
        MemberExpressionASTNode* access = static_cast<MemberExpressionASTNode*>(node);
        return access->m_computed && access->getRootObject() != nullptr ? access : nullptr;
    }

    // The declaration's list holds the new declarator; the returned pointer is for filling in more
    // fields.
    VariableDeclaratorASTNode* newVariable(ASTNode* name)
    {
        VariableDeclaratorASTNode* declarator = new VariableDeclaratorASTNode();
        declarator->m_name = name->addRef();
        declarator->m_pointers = takePending();
        m_declaration->m_declarators.pushBack(declarator);
        return declarator;
    }

    VariableDeclaratorASTNode* newArray(MemberExpressionASTNode* access)
    {
        VariableDeclaratorASTNode* declarator = newVariable(access->getRootObject());
        StaticArrayASTNode* array = new StaticArrayASTNode();
        getServices(m_parser)->fromMemberAccess(array, access);
        declarator->m_staticArray = array;
        return declarator;
    }

    // An initialiser list sizes an array without dimensions; one longer than the first dimension
    // fails the declaration.
    static bool_t sizeArrayFromInit(VariableDeclaratorASTNode* declarator)
    {
        // Any other initialiser, or none, is accepted without a look at the dimensions.
        if (!isKind(declarator->m_init, QOR_AST_NODE_KIND_ARRAY_EXPRESSION)) return 1;
        const unsigned long elements = static_cast<ArrayExpressionASTNode*>(declarator->m_init)->m_elements.getSize();
        StaticArrayASTNode* array = static_cast<StaticArrayASTNode*>(declarator->m_staticArray);
        // "int a[] = {1, 2, 3}" gets the dimension 3 and "[3]" added to its raw text. The buffer
        // is large enough: 20 digits, two brackets and the null make 23 characters.
        if (array->m_dimensions.isEmpty()) {
            array->m_dimensions.pushBack(elements);
            char text[32];
            snprintf(text, sizeof(text), "[%lu]", elements);
            array->m_raw += text;
            return 1;
        }
        // The first dimension alone is compared: "int a[4] = {1, 2}" passes, while "int a[2] = {1,
        // 2, 3}" returns 0 and makes the identifier rule report an error state.
        return array->m_dimensions.frontConst() >= elements;
    }

    // A parameter from an argument that is a declaration of exactly one variable.
    static ParameterDeclarationASTNode* parameterOf(ASTNode* argument)
    {
        if (!isKind(argument, QOR_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION)) return nullptr;
        VariableAndOrFunctionDeclarationASTNode* declaration =
            static_cast<VariableAndOrFunctionDeclarationASTNode*>(argument);
        // More than one declarator, or none, cannot be mapped to a single parameter, so the
        // argument yields null.
        if (declaration->m_declarators.getSize() != 1) return nullptr;
        ASTNode* only = declaration->m_declarators.front();
        if (!isKind(only, QOR_AST_NODE_KIND_VARIABLE_DECLARATOR)) return nullptr;
        VariableDeclaratorASTNode* variable = static_cast<VariableDeclaratorASTNode*>(only);
        ParameterDeclarationASTNode* parameter = new ParameterDeclarationASTNode();
        // The parameter shares these nodes with the argument, each under a reference of its own,
        // because the argument is released with the line. addRefOf lets the missing ones stay
        // null.
        parameter->m_name = addRefOf(variable->m_name);
        parameter->m_typeName = addRefOf(declaration->m_typeName);
        parameter->m_pointers = addRefOf(variable->m_pointers);
        parameter->m_staticArray = addRefOf(variable->m_staticArray);
        return parameter;
    }

    IProgramTextParser* m_parser;
    VariableAndOrFunctionDeclarationASTNode* m_declaration;
    PointersASTNode* m_pending;
};

// Takes the last node out of the queue (its reference passes to the caller).
ASTNode* popLast(QueueReservedASTNode* queue)
{
    ASTNode* node = queue->m_list.back();
    queue->m_list.popBack();
    return node;
}

} // namespace

SyntaxRuleStateEnum PointersAnsiCSyntaxRule::evaluate(IProgramTextParser* parser, QueueReservedASTNode* p_astNodesQueue,
                                                      uint32_t, ASTNode* parent, const String*, const Token& token,
                                                      ASTNode*& currASTNode, String*&)
{
    if (!(token.m_text == "*")) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    // Inside a declaration line the parent is the type name, so the star in "int a, *b" counts as
    // a pointer although no type stands directly before it. After a plain identifier the rule does
    // not apply, which leaves "a * b" to the operator rule.
    const ASTNode* pointee = parent != nullptr ? parent : lastNode(p_astNodesQueue);
    if (!isKind(pointee, QOR_AST_NODE_KIND_TYPE_NAME)) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;

    PointersASTNode* pointers = new PointersASTNode();
    bool_t constPending = 0;
    // The offered star is already consumed, so each further star closes the level before it. "*
    // const *" gives the levels 1 and 0: the second star pushes the pending const and resets it.
    for (const Token* current = parser->getCurrentToken(); textIs(current, "*") || textIs(current, "const");
         current = parser->getCurrentToken()) {
        if (current->m_text == "*") {
            pointers->m_levels.pushBack(constPending);
            constPending = 0;
        } else {
            if (constPending) raiseDiagnostic(parser, pointers, token, *current, DIAGNOSTIC_DUPLICATE_CONST);
            constPending = 1;
        }
        advance(parser);
    }
    // The last star has no follower to close its level, so that is done here; a single "*" gets
    // its one level from this line.
    pointers->m_levels.pushBack(constPending);

    bool_t previousConst = 0;
    for (auto it = pointers->m_levels.beginConst(); it != pointers->m_levels.endConst(); ++it) {
        // A space is needed only after a const: two plain stars give "**", but a const first level
        // gives "* const *".
        if (previousConst) pointers->m_raw += " ";
        pointers->m_raw += "*";
        if (*it) pointers->m_raw += " const";
        previousConst = *it;
    }
    currASTNode = pointers;
    return QOR_SYNTAX_RULE_STATE_NODE;
}

SyntaxRuleStateEnum TypeNameAnsiCSyntaxRule::evaluate(IProgramTextParser* parser, QueueReservedASTNode*, uint32_t,
                                                      ASTNode*, const String*, const Token& token,
                                                      ASTNode*& currASTNode, String*&)
{
    if (token.m_type != QOR_TOKEN_TYPE_KEYWORD) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    TypeNameReader reader(parser, token);
    // A keyword that starts no type name, such as "if", ends here before a node exists.
    if (!reader.process(token)) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    for (const Token* current = parser->getCurrentToken(); !endsTypeName(current); current = parser->getCurrentToken()) {
        if (current->m_type != QOR_TOKEN_TYPE_KEYWORD)
            reader.raise(*current, DIAGNOSTIC_EXPECTED_UNQUALIFIED_ID, textOf(*current).m_data);
        // Advancing on every pass, also after a reported token, keeps the loop from standing
        // still. The token is processed after the step, so it has to stay valid when the parser
        // moves on.
        advance(parser);
        reader.process(*current);
    }
    currASTNode = reader.finish();
    return QOR_SYNTAX_RULE_STATE_NODE;
}

SyntaxRuleStateEnum IdentifierAnsiCSyntaxRule::evaluate(IProgramTextParser* parser, QueueReservedASTNode* p_astNodesQueue,
                                                        uint32_t, ASTNode* parent, const String* closingText,
                                                        const Token& token, ASTNode*& currASTNode, String*&)
{
    if (token.m_type != QOR_TOKEN_TYPE_IDENTIFIER) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    auto plainIdentifier = [&]() {
        IdentifierExpressionASTNode* identifier = new IdentifierExpressionASTNode();
        identifier->m_name = textOf(token);
        return identifier;
    };

    // A label is recognised only at the very start of a line without a parent, as in "done:".
    if (parent == nullptr && p_astNodesQueue->m_list.isEmpty() && currentIs(parser, ":")) {
        advance(parser);
        LabeledStatementASTNode* label = new LabeledStatementASTNode();
        label->m_name = plainIdentifier();
        currASTNode = label;
        return QOR_SYNTAX_RULE_STATE_STATEMENT;
    }
    // The declaration started below reads its own line with the type name as parent, and names
    // there must stay plain. Otherwise the b of "int a, *b", with just its pointers before it,
    // would meet the error return below.
    if (isKind(parent, QOR_AST_NODE_KIND_TYPE_NAME)) {
        currASTNode = plainIdentifier();
        return QOR_SYNTAX_RULE_STATE_NODE;
    }

    // A declaration starts after a type name, or after a type name and its pointers.
    ASTNode* last = lastNode(p_astNodesQueue);
    const bool_t afterPointers = isKind(last, QOR_AST_NODE_KIND_POINTERS);
    if (afterPointers && p_astNodesQueue->m_list.getSize() == 1) return QOR_SYNTAX_RULE_STATE_ERROR;
    // Pointers that follow something other than a type name start no declaration.
    if (afterPointers && !isKind(nodeBeforeLast(p_astNodesQueue), QOR_AST_NODE_KIND_TYPE_NAME)) {
        currASTNode = plainIdentifier();
        return QOR_SYNTAX_RULE_STATE_NODE;
    }
    if (!afterPointers && !isKind(last, QOR_AST_NODE_KIND_TYPE_NAME)) {
        currASTNode = plainIdentifier();
        return QOR_SYNTAX_RULE_STATE_NODE;
    }

    // The pointers stand behind the type name in the queue, so they have to be popped first. Their
    // reference goes to the builder, that of the type name to the declaration.
    PointersASTNode* pointers = afterPointers ? static_cast<PointersASTNode*>(popLast(p_astNodesQueue)) : nullptr;
    TypeNameASTNode* typeName = static_cast<TypeNameASTNode*>(popLast(p_astNodesQueue));
    VariableAndOrFunctionDeclarationASTNode* declaration = new VariableAndOrFunctionDeclarationASTNode();
    declaration->m_typeName = typeName;
    // The offered identifier is already consumed; stepping back makes it the first token of the
    // declarator line.
    parser->setCurrentTokenPos(parser->getCurrentTokenPos() - 1);

    static const String functionBodyStart("{");
    Token* lastToken = nullptr;
    ParserExitReasonEnum exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
    size_t nextPosition = 0;
    // Inside a group the minimum precedence is 1, above the comma's 0, so that "f(int a, int b)"
    // gives two declarations of one variable each, as parameterOf requires. Outside, the minimum
    // is 0 and the comma in "int a, b" separates declarators.
    ASTNode* astNode = parser->parseLine(closingText != nullptr ? 1 : 0, typeName, closingText, &functionBodyStart,
                                         lastToken, exitReason, nextPosition);
    QOR_ASSERT(astNode != NULL);

    bool_t converted = 1;
    {
        DeclaratorBuilder builder(parser, declaration, pointers);
        if (astNode->getKind() == QOR_AST_NODE_KIND_QUEUE_RESERVED) {
            QueueReservedASTNode* queue = static_cast<QueueReservedASTNode*>(astNode);
            // A line without commas uses convert directly, since its leading pointers were popped
            // above and are already pending in the builder.
            if (!queue->m_list.isEmpty()) converted = builder.convert(queue->m_list.front());
        } else if (astNode->getKind() == QOR_AST_NODE_KIND_LIST_RESERVED) {
            ListReservedASTNode* parts = static_cast<ListReservedASTNode*>(astNode);
            for (auto it = parts->m_list.begin(); it != parts->m_list.end() && converted; ++it) {
                QOR_ASSERT(*it != NULL);
                QOR_ASSERT((*it)->getKind() == QOR_AST_NODE_KIND_QUEUE_RESERVED);
                converted = builder.convertPart(static_cast<QueueReservedASTNode*>(*it));
            }
        }
    }
    // Everything the declarators keep from this tree has had a reference added, so the tree can go
    // on both paths.
    astNode->release();
    if (!converted) {
        declaration->release();
        return QOR_SYNTAX_RULE_STATE_ERROR;
    }

    // One function declarator followed by "{" is a definition. "int f(int a);" has no brace and
    // stays a declaration.
    if (declaration->m_declarators.getSize() == 1 &&
        isKind(declaration->m_declarators.front(), QOR_AST_NODE_KIND_FUNCTION_DECLARATOR) && currentIs(parser, "{")) {
        FunctionDefinitionASTNode* definition = new FunctionDefinitionASTNode();
        // Both references are added before the declaration, which holds the originals, is
        // released.
        definition->m_typeName = typeName->addRef();
        definition->m_declarator = declaration->m_declarators.front()->addRef();
        declaration->release();
        advance(parser);
        BlockStatementASTNode* body = new BlockStatementASTNode();
        static const String bodyEnd("}");
        if (!parser->parseBlock(body, &bodyEnd)) {
            // The body is not yet attached to the definition, so each needs its own release.
            body->release();
            definition->release();
            return QOR_SYNTAX_RULE_STATE_ERROR;
        }
        definition->m_body = body;
        currASTNode = definition;
        // The closing brace completes the definition, so it is returned as a statement, while the
        // declaration below is returned as a node.
        return QOR_SYNTAX_RULE_STATE_STATEMENT;
    }
    currASTNode = declaration;
    return QOR_SYNTAX_RULE_STATE_NODE;
}

} // namespace qor
