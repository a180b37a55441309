// The records the program-text parser works with beside the tokens: operator, builtin type and
// grouper descriptors (plain values copied into the parser's tables) and the parser's diagnostics
// (reference counted: 0 means one owner), with their enumerations.
#ifndef QOR_API_PARSER_RECORDS_H
#define QOR_API_PARSER_RECORDS_H

#include "qor_api_core.h"
#include "qor_threading.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {

// Fixes the numbers and record layouts that a program-text parser shares with its tables.
// Operator, builtin type and grouper descriptors are filled by a constructor and copied field by
// field, and clear gives them back their default-constructed state. A diagnostic is instead handed
// around by pointer through addRef and release, and copying one never copies its owner count. The
// records only store what they are given; no constructor checks that the fields agree. The macros
// at the end define getClassName for the listed records, so they have to follow the class
// definitions.
enum OperatorSizeEnum : uint32_t {
    // The value is one less than the number of operands: 0 stands for one operand, 1 for two and 2
    // for three. Add 1 before using it as a count.
    QOR_OPERATOR_SIZE_UNARY = 0,
    QOR_OPERATOR_SIZE_BINARY = 1,  // also cast, call, subscript and member access
    QOR_OPERATOR_SIZE_TERNARY = 2,
};

// Stored beside the operator type in a descriptor and never derived from it, so a table entry has
// to name both consistently.
enum OperatorCategoryEnum : uint32_t {
    QOR_OPERATOR_CATEGORY_SEQUENCE = 0,
    QOR_OPERATOR_CATEGORY_ASSIGNMENT = 1,
    QOR_OPERATOR_CATEGORY_INCREMENT = 2,
    QOR_OPERATOR_CATEGORY_ARITHMETIC = 3,
    QOR_OPERATOR_CATEGORY_LOGICAL = 4,
    QOR_OPERATOR_CATEGORY_COMPARISON = 5,
    QOR_OPERATOR_CATEGORY_ACCESS = 6,
    QOR_OPERATOR_CATEGORY_CALL = 7,
    QOR_OPERATOR_CATEGORY_CONDITIONAL = 8,
    QOR_OPERATOR_CATEGORY_TYPE = 9,
};

// The numbers are fixed; the gaps (12, 27, 35-37, 45, 46) belong to no operator.
enum OperatorTypeEnum : uint32_t {
    // Zero is a real operator here, so a zeroed type cannot serve as a "no operator" mark.
    QOR_OPERATOR_TYPE_COMMA = 0,
    QOR_OPERATOR_TYPE_AND_ASSIGN = 1,
    QOR_OPERATOR_TYPE_XOR_ASSIGN = 2,
    QOR_OPERATOR_TYPE_OR_ASSIGN = 3,
    QOR_OPERATOR_TYPE_SHIFT_LEFT_ASSIGN = 4,
    QOR_OPERATOR_TYPE_SHIFT_RIGHT_ASSIGN = 5,
    QOR_OPERATOR_TYPE_ADD_ASSIGN = 6,
    QOR_OPERATOR_TYPE_SUBTRACT_ASSIGN = 7,
    QOR_OPERATOR_TYPE_MULTIPLY_ASSIGN = 8,
    QOR_OPERATOR_TYPE_DIVIDE_ASSIGN = 9,
    QOR_OPERATOR_TYPE_MODULO_ASSIGN = 10,
    QOR_OPERATOR_TYPE_ASSIGN = 11,
    QOR_OPERATOR_TYPE_CONDITIONAL = 13,
    QOR_OPERATOR_TYPE_LOGICAL_NOT = 14,
    QOR_OPERATOR_TYPE_LOGICAL_AND = 15,
    QOR_OPERATOR_TYPE_LOGICAL_OR = 16,
    QOR_OPERATOR_TYPE_BITWISE_NOT = 17,
    QOR_OPERATOR_TYPE_BITWISE_AND = 18,
    QOR_OPERATOR_TYPE_BITWISE_XOR = 19,
    QOR_OPERATOR_TYPE_BITWISE_OR = 20,
    QOR_OPERATOR_TYPE_NOT_EQUAL = 21,
    QOR_OPERATOR_TYPE_LESS = 22,
    QOR_OPERATOR_TYPE_LESS_EQUAL = 23,
    QOR_OPERATOR_TYPE_GREATER = 24,
    QOR_OPERATOR_TYPE_GREATER_EQUAL = 25,
    QOR_OPERATOR_TYPE_EQUAL = 26,
    QOR_OPERATOR_TYPE_SHIFT_LEFT = 28,
    QOR_OPERATOR_TYPE_SHIFT_RIGHT = 29,
    QOR_OPERATOR_TYPE_ADD = 30,
    QOR_OPERATOR_TYPE_SUBTRACT = 31,
    QOR_OPERATOR_TYPE_MULTIPLY = 32,
    QOR_OPERATOR_TYPE_DIVIDE = 33,
    QOR_OPERATOR_TYPE_MODULO = 34,
    QOR_OPERATOR_TYPE_SIZEOF = 38,
    // In C, dereference, address-of and the two signs are spelled like multiply, bitwise and, add
    // and subtract. The symbol alone therefore does not identify an operator: "*" can be 39 or 32,
    // "&" can be 40 or 18.
    QOR_OPERATOR_TYPE_DEREFERENCE = 39,
    QOR_OPERATOR_TYPE_ADDRESS_OF = 40,
    QOR_OPERATOR_TYPE_CAST = 41,
    QOR_OPERATOR_TYPE_UNARY_PLUS = 42,
    QOR_OPERATOR_TYPE_UNARY_MINUS = 43,
    QOR_OPERATOR_TYPE_MEMBER_ACCESS = 44,
    QOR_OPERATOR_TYPE_CALL = 47,
    QOR_OPERATOR_TYPE_SUBSCRIPT = 48,
    // The prefix and postfix forms share a symbol but have numbers of their own: "++" is 49 before
    // its operand and 51 after it.
    QOR_OPERATOR_TYPE_PRE_INCREMENT = 49,
    QOR_OPERATOR_TYPE_PRE_DECREMENT = 50,
    QOR_OPERATOR_TYPE_POST_INCREMENT = 51,
    QOR_OPERATOR_TYPE_POST_DECREMENT = 52,
};

// The kinds of syntax-tree nodes. The numbers are fixed; no node reports 17 (the if statement's
// number, which neither the block test nor the expression test takes), 30, 36, 37, 39 or 40. The
// empty statement reports 25.
enum ASTNodeTypeEnum : uint32_t {
    // The kind a default-constructed or cleared grouper carries.
    QOR_AST_NODE_KIND_UNKNOWN = 0,
    QOR_AST_NODE_KIND_QUEUE_RESERVED = 1,
    QOR_AST_NODE_KIND_LIST_RESERVED = 2,
    QOR_AST_NODE_KIND_TRANSLATION_UNIT = 3,
    QOR_AST_NODE_KIND_PROPERTY = 4,
    QOR_AST_NODE_KIND_TYPE_NAME = 5,
    QOR_AST_NODE_KIND_POINTERS = 6,
    QOR_AST_NODE_KIND_STATIC_ARRAY = 7,
    QOR_AST_NODE_KIND_VARIABLE_AND_OR_FUNCTION_DECLARATION = 8,
    QOR_AST_NODE_KIND_PARAMETER_DECLARATION = 9,
    QOR_AST_NODE_KIND_VARIABLE_DECLARATOR = 10,
    QOR_AST_NODE_KIND_FUNCTION_DECLARATOR = 11,
    QOR_AST_NODE_KIND_FUNCTION_DEFINITION = 12,
    QOR_AST_NODE_KIND_IF_TEST = 13,
    QOR_AST_NODE_KIND_SWITCH_CASE = 14,
    QOR_AST_NODE_KIND_BLOCK_STATEMENT = 15,
    QOR_AST_NODE_KIND_EXPRESSION_STATEMENT = 16,
    QOR_AST_NODE_KIND_IF_STATEMENT = 17,
    QOR_AST_NODE_KIND_FOR_STATEMENT = 18,
    QOR_AST_NODE_KIND_WHILE_STATEMENT = 19,
    QOR_AST_NODE_KIND_DO_WHILE_STATEMENT = 20,
    QOR_AST_NODE_KIND_SWITCH_STATEMENT = 21,
    QOR_AST_NODE_KIND_LABELED_STATEMENT = 22,
    QOR_AST_NODE_KIND_GOTO_STATEMENT = 23,
    QOR_AST_NODE_KIND_BREAK_STATEMENT = 24,
    QOR_AST_NODE_KIND_CONTINUE_STATEMENT = 25,
    QOR_AST_NODE_KIND_RETURN_STATEMENT = 26,
    QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION = 27,
    QOR_AST_NODE_KIND_LITERAL_EXPRESSION = 28,
    QOR_AST_NODE_KIND_ASSIGNMENT_EXPRESSION = 29,
    QOR_AST_NODE_KIND_CALL_EXPRESSION = 31,
    QOR_AST_NODE_KIND_ARRAY_EXPRESSION = 32,
    QOR_AST_NODE_KIND_SEQUENCE_EXPRESSION = 33,
    QOR_AST_NODE_KIND_UNARY_EXPRESSION = 34,
    QOR_AST_NODE_KIND_BINARY_EXPRESSION = 35,
    QOR_AST_NODE_KIND_CSTYLE_CAST_EXPRESSION = 38,
    QOR_AST_NODE_KIND_MEMBER_EXPRESSION = 41,
    QOR_AST_NODE_KIND_LOGICAL_EXPRESSION = 42,
};

// The levels start at 1, so a zeroed field matches neither of them; the default constructor and
// clear of ParserLogMessage set INFO explicitly.
enum ParserLogMessageLevelEnum : uint32_t {
    QOR_PARSER_LOG_MESSAGE_LEVEL_INFO = 1,  // a default-constructed message
    QOR_PARSER_LOG_MESSAGE_LEVEL_ERROR = 2,  // every message the parsers create
};

enum ParserLogMessageTypeEnum : uint32_t {
    QOR_PARSER_LOG_MESSAGE_TYPE_NONE = 0,
    QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_QUALIFIER = 1,
    QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_TYPE_SPECIFIER = 2,
    QOR_PARSER_LOG_MESSAGE_TYPE_DUPLICATE_STORAGE_CLASS_SPECIFIER = 3,
    QOR_PARSER_LOG_MESSAGE_TYPE_INCOMPATIBLE_TYPE_SPECIFIER = 4,
    QOR_PARSER_LOG_MESSAGE_TYPE_CONFLICTING_TYPE_SPECIFIERS = 5,
    QOR_PARSER_LOG_MESSAGE_TYPE_MULTIPLE_TYPE_SPECIFIERS = 6,
    QOR_PARSER_LOG_MESSAGE_TYPE_EXPECTED_UNQUALIFIED_ID = 7,
};

// One entry of the operator table: its shape with placeholder operands ("a+b", "(t)a"), up to three
// symbols, operand count, identity, family and binding level (0 loosest, 14 tightest).
class OperatorDescriptor {
public:
    // The zeros read as a unary comma operator of the sequence family at the loosest level. The
    // empty pattern and symbol are what show that the descriptor is blank, not its type.
    OperatorDescriptor() { init(String(""), String(""), String(""), String(""), OperatorSizeEnum(0), OperatorTypeEnum(0), OperatorCategoryEnum(0), 0); }
    // The three filling constructors differ in how many strings come before the size: two, three
    // or four, the pattern always first. Symbols not given become empty strings.
    OperatorDescriptor(const String& pattern, const String& symbol, OperatorSizeEnum size, OperatorTypeEnum type,
                       OperatorCategoryEnum category, unsigned int precedence)
    {
        init(pattern, symbol, String(""), String(""), size, type, category, precedence);
    }
    OperatorDescriptor(const String& pattern, const String& symbol, const String& secondSymbol, OperatorSizeEnum size,
                       OperatorTypeEnum type, OperatorCategoryEnum category, unsigned int precedence)
    {
        init(pattern, symbol, secondSymbol, String(""), size, type, category, precedence);
    }
    // Size, type and category are distinct enumerations, so swapping two of them does not compile.
    // The precedence is a plain integer and would accept an enumerator without complaint.
    OperatorDescriptor(const String& pattern, const String& symbol, const String& secondSymbol,
                       const String& thirdSymbol, OperatorSizeEnum size, OperatorTypeEnum type,
                       OperatorCategoryEnum category, unsigned int precedence)
    {
        init(pattern, symbol, secondSymbol, thirdSymbol, size, type, category, precedence);
    }
    OperatorDescriptor(const OperatorDescriptor&) = default;
    OperatorDescriptor& operator=(const OperatorDescriptor&) = default;

    // Assigning a fresh default keeps the blank values in one place, the default constructor.
    void clear() { *this = OperatorDescriptor(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }

    String m_pattern;
    String m_symbol;
    String m_secondSymbol;
    String m_thirdSymbol;
    OperatorSizeEnum m_size;
    OperatorTypeEnum m_type;
    OperatorCategoryEnum m_category;
    uint32_t m_precedence;

private:
    // Every constructor except the copy goes through here. The enumerations and the precedence
    // have no initializers of their own, so a field added to the class must also be set here or it
    // starts indeterminate.
    void init(const String& pattern, const String& symbol, const String& secondSymbol, const String& thirdSymbol,
              OperatorSizeEnum size, OperatorTypeEnum type, OperatorCategoryEnum category, unsigned int precedence)
    {
        m_pattern = pattern;
        m_symbol = symbol;
        m_secondSymbol = secondSymbol;
        m_thirdSymbol = thirdSymbol;
        m_size = size;
        m_type = type;
        m_category = category;
        m_precedence = precedence;
    }
};

// A builtin type name with the sign and size qualifiers it accepts; by default it accepts all.
class BuiltinTypeSpecifier {
public:
    BuiltinTypeSpecifier() : BuiltinTypeSpecifier(String(""), 1, 1, 1, 1, 1) {}
    // The five flags have the same type, so the compiler cannot notice a wrong order: unsigned,
    // signed, short, long, value type. For example, 1, 1, 0, 1, 1 describes a value type that
    // refuses only "short".
    BuiltinTypeSpecifier(const String& name, unsigned char acceptsUnsigned, unsigned char acceptsSigned,
                         unsigned char acceptsShort, unsigned char acceptsLong, unsigned char isValueType)
        : m_name(name), m_acceptsUnsigned(acceptsUnsigned), m_acceptsSigned(acceptsSigned),
          m_acceptsShort(acceptsShort), m_acceptsLong(acceptsLong), m_isValueType(isValueType)
    {
    }
    BuiltinTypeSpecifier(const BuiltinTypeSpecifier&) = default;
    BuiltinTypeSpecifier& operator=(const BuiltinTypeSpecifier&) = default;

    // Clearing sets the flags to 1, not 0: a cleared record has no name but accepts every
    // qualifier.
    void clear() { *this = BuiltinTypeSpecifier(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }

    String m_name;
    bool_t m_acceptsUnsigned;
    bool_t m_acceptsSigned;
    bool_t m_acceptsShort;
    bool_t m_acceptsLong;
    // 0 for "void"; kept, read by nothing.
    bool_t m_isValueType;
};

// A pair of grouping texts and the node kind the group stands for; a block grouper's opening text
// starts a nested block read up to its closing text.
class GrouperDescriptor {
public:
    GrouperDescriptor() : GrouperDescriptor(String(""), String(""), QOR_AST_NODE_KIND_UNKNOWN, 0) {}
    // The kind and the block flag are stored independently; giving a block kind does not set the
    // flag.
    GrouperDescriptor(const String& open, const String& close, ASTNodeTypeEnum kind, unsigned char isBlock)
        : m_open(open), m_close(close), m_kind(kind), m_isBlock(isBlock)
    {
    }
    GrouperDescriptor(const GrouperDescriptor&) = default;
    GrouperDescriptor& operator=(const GrouperDescriptor&) = default;

    void clear() { *this = GrouperDescriptor(); }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }

    String m_open;
    String m_close;
    ASTNodeTypeEnum m_kind;
    bool_t m_isBlock;
};

// One diagnostic of a parser: where the construct in error begins and where the error was found,
// level, type, a further code (0), the text ("error %04X: ...") and the source line with an
// underline. Counted: 0 means one owner; release at 0 deletes.
class ParserLogMessage {
public:
    ParserLogMessage()
        : m_refCount(0), m_level(QOR_PARSER_LOG_MESSAGE_LEVEL_INFO), m_type(QOR_PARSER_LOG_MESSAGE_TYPE_NONE), m_code(0)
    {
    }
    // The message text and the suggestion stay empty; whoever creates the message fills them in
    // afterwards.
    ParserLogMessage(const StringCursor& begin, const StringCursor& end, ParserLogMessageLevelEnum level,
                     ParserLogMessageTypeEnum type, unsigned int code)
        : m_refCount(0), m_begin(begin), m_end(end), m_level(level), m_type(type), m_code(code)
    {
    }
    // A new message with one owner.
    ParserLogMessage(const ParserLogMessage& source) : m_refCount(0) { copyFields(source); }
    // Every field but the owner count.
    ParserLogMessage& operator=(const ParserLogMessage& source)
    {
        // Assigning a message to itself skips the copy.
        if (this != &source) copyFields(source);
        return *this;
    }
    // Virtual because release deletes through this class: a derived message is then destroyed
    // completely.
    virtual ~ParserLogMessage() {}

    // Resets the content but leaves the owner count alone, since the current owners still hold the
    // object and will each release it.
    virtual void clear()
    {
        m_begin.clear();
        m_end.clear();
        m_message.clear();
        m_suggestion.clear();
        m_level = QOR_PARSER_LOG_MESSAGE_LEVEL_INFO;
        m_type = QOR_PARSER_LOG_MESSAGE_TYPE_NONE;
        m_code = 0;
    }
    virtual const String& getClassName() const;
    virtual unsigned int getClassVersion() const { return 100; }
    // Adds one owner, so a new message goes from 0 to 1 and then has two. Returning the object
    // lets a caller store and count it in one expression.
    virtual ParserLogMessage* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }
    virtual void release()
    {
        // The count is tested before it is lowered, because 0 still means one owner. With two
        // owners it is 1: the first release makes it 0, the second deletes. The object must
        // therefore come from new, and a caller must not touch it after giving up its own
        // reference.
        if (m_refCount > 0)
            qor_interlockedDecrementUInt32(&m_refCount);
        else
            delete this;
    }

    // The number of owners beyond the first. It belongs to this object's address, not to its
    // content, so copying and clearing pass it by.
    volatile uint32_t m_refCount;
    StringCursor m_begin;
    StringCursor m_end;
    ParserLogMessageLevelEnum m_level;
    ParserLogMessageTypeEnum m_type;
    uint32_t m_code;
    String m_message;
    // Holds the source line with its underline, kept apart from the message text.
    String m_suggestion;

private:
    // Shared by the copy constructor and assignment. The owner count is left out on purpose:
    // taking over a count of 2 would leave a copy with one owner waiting for two releases that
    // never come. A new content field has to be added here and in clear.
    void copyFields(const ParserLogMessage& source)
    {
        m_begin = source.m_begin;
        m_end = source.m_end;
        m_level = source.m_level;
        m_type = source.m_type;
        m_code = source.m_code;
        m_message = source.m_message;
        m_suggestion = source.m_suggestion;
    }
};

} // namespace qor

// The list of records that get a class name. A class that only declares getClassName and is
// missing here has no definition for it, which shows up when linking.
#define QOR_PARSER_RECORDS(X) \
    X(OperatorDescriptor) \
    X(BuiltinTypeSpecifier) \
    X(GrouperDescriptor) \
    X(ParserLogMessage)

// Associates the name with the type first, then defines the member that looks it up. The
// stringized argument gives the bare name, such as "OperatorDescriptor" without the namespace.
// Being inline, the definitions may appear in every source that includes this header.
#define QOR_DEFINE_PARSER_RECORD_NAME(Record) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Record, #Record) \
    inline const qor::String& qor::Record::getClassName() const { return qor_getNameAssociatedToType<Record>(nullptr); }
// Expanded at global scope, after the namespace is closed, because the macro writes the qor::
// qualification itself.
QOR_PARSER_RECORDS(QOR_DEFINE_PARSER_RECORD_NAME)
#undef QOR_DEFINE_PARSER_RECORD_NAME

#endif
