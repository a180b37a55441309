// qor::Token: one token cut from program text by the lexer, with its type and a view of its bytes
// in the lexer's input (never a copy).
#ifndef QOR_API_TOKEN_H
#define QOR_API_TOKEN_H

#include "qor_api_core.h"
#include "qor_string.h"
#include "qor_wrappedString.h"

namespace qor {

enum TokenTypeEnum : unsigned int {
    QOR_TOKEN_TYPE_IDENTIFIER = 0,  // a word that is not a keyword
    QOR_TOKEN_TYPE_KEYWORD = 1,     // a word that is a keyword
    QOR_TOKEN_TYPE_PUNCTUATOR = 2,  // the longest known punctuator of a run of punctuator characters
    QOR_TOKEN_TYPE_NUMBER = 3,      // decimal digits with at most one point
    QOR_TOKEN_TYPE_STRING = 4,      // the text between double quotes, escapes as written
    QOR_TOKEN_TYPE_COMMENT = 5,     // an inline or block comment, comment words included
};

// A value: copies share the viewed bytes, which stay the lexer input's.
class Token {
public:
    Token() : m_type(QOR_TOKEN_TYPE_IDENTIFIER) {}
    Token(TokenTypeEnum type, const WrappedString& auxiliaryText, const WrappedString& text, const StringCursor& cursor)
        : m_type(type), m_auxiliaryText(auxiliaryText), m_text(text), m_cursor(cursor)
    {
    }
    Token(const Token& other) = default;
    Token& operator=(const Token& other) = default;

    // Forgets the place but keeps the cursor's input bounds; identifier type, empty views.
    void clear()
    {
        m_cursor.clear();
        m_type = QOR_TOKEN_TYPE_IDENTIFIER;
        m_auxiliaryText = WrappedString();
        m_text = WrappedString();
    }

    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }

    TokenTypeEnum m_type;
    WrappedString m_auxiliaryText;
    WrappedString m_text;
    StringCursor m_cursor;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Token, "Token")

inline const qor::String& qor::Token::getClassName() const { return qor_getNameAssociatedToType<Token>(nullptr); }

#endif
