/*
 * Turns drawing calls and SVG path data into the command objects of a path's list. Text enters at
 * pushBackSVGPath, which sets up a lexer; SVGPathReader groups the tokens by command letter and
 * calls the same builders that callers use directly. The builders meet in append, which creates
 * the list on first use, fills one command and hands it over. Serialization handles the list as
 * one object after the origin. The member templates are defined here, so other units link to the
 * instantiations at the end.
 */
#include "qor_path2D.h"

#include "qor_api_parser.h"
#include "qor_log.h"
#include "qor_textConversion.h"

namespace qor {

namespace {

// Reading and writing share this key; after a rename, data written earlier is read as having no
// list, and the path keeps the one it has.
QOR_SERIALIZED_KEY(commandsKey, "commands")
QOR_SERIALIZED_KEY(listOfObjectsClassName, "ListOfObjects")

// The command letters of SVG path data, by their upper-case form.
enum SVGCommandEnum : unsigned int {
    // The values index g_svgGroupSizes and the names in svgCommandCases, so a new command needs an
    // entry at the same position in both.
    SVG_MOVE,
    SVG_LINE,
    SVG_HORIZONTAL,
    SVG_VERTICAL,
    SVG_CURVE,
    SVG_SMOOTH,
    SVG_QUAD_CURVE,
    SVG_QUAD_SMOOTH,
    SVG_ARC,
    SVG_CLOSE,
    SVG_COMMAND_COUNT
};

// Numbers per argument group of each command.
const unsigned int g_svgGroupSizes[SVG_COMMAND_COUNT] = {2, 2, 1, 1, 6, 4, 4, 2, 7, 0};

// Maps a letter to its position in names: "H" gives 2, which is SVG_HORIZONTAL. Built on the first
// call and kept for the life of the process.
const HashMap<String, unsigned int>& svgCommandCases()
{
    static const char* names[SVG_COMMAND_COUNT] = {"M", "L", "H", "V", "C", "S", "Q", "T", "A", "Z"};
    static const HashMap<String, unsigned int>* const cases = String::createMapOfStringCases(SVG_COMMAND_COUNT, names);
    return *cases;
}

// Reads the commands of one SVG text from a configured lexer into the path's builders.
template <typename T>
class SVGPathReader {
public:
    // Both references are kept, so the path and the lexer must outlive the reader.
    SVGPathReader(Path2D<T>& path, ILexer& lexer) : m_path(path), m_lexer(lexer) {}

    // At the top of the loop m_token holds the next unhandled token, and one that is no command is
    // skipped. "L 1 2 3 4 Z" calls lineTo for (1, 2) and for (3, 4), then close.
    void run()
    {
        bool_t available = next();
        while (available) {
            unsigned int command = 0;
            bool_t relative = 0;
            if (!isCommand(command, relative)) {
                available = next();
                continue;
            }
            // Close must not reach readGroups: with a group size of 0 its loop would read no token
            // and never end.
            if (command == SVG_CLOSE) {
                m_path.close();
                available = next();
                continue;
            }
            // No next() here, because readGroups has already read the token that ended the
            // command; another read would lose a command letter.
            available = readGroups(command, relative);
        }
    }

private:
    bool_t next() { return m_lexer.readToken(m_token); }

    bool_t isCommand(unsigned int& command, bool_t& relative) const
    {
        if (m_token.m_type != QOR_TOKEN_TYPE_KEYWORD || m_token.m_text.m_length != 1) return 0;
        const char letter = m_token.m_text.m_data[0];
        relative = letter >= 'a' && letter <= 'z';
        // Folding to upper case lets one table serve both forms: 'c' is looked up as "C" with
        // relative set. The second element ends the text.
        const char upper[2] = {relative ? static_cast<char>(letter - 'a' + 'A') : letter, 0};
        unsigned int index = 0;
        command = String::getCaseFromString(String(upper), index, svgCommandCases());
        // The bound keeps command a valid index into g_svgGroupSizes.
        return command < SVG_COMMAND_COUNT;
    }

    // Argument groups until a token that is no number; false at the end of the input. The token that
    // ended the command stays at hand for the caller.
    bool_t readGroups(unsigned int command, bool_t relative)
    {
        const unsigned int size = g_svgGroupSizes[command];
        for (;;) {
            // Seven is the largest group size, that of the arc; a command with more numbers needs
            // a larger array.
            T numbers[7];
            for (unsigned int index = 0; index < size; ++index) {
                // When the input ends inside a group, the numbers read so far are dropped, since
                // build runs for full groups only.
                if (!next()) return 0;
                bool_t negative = 0;
                // The sign arrives as a token of its own: "-" followed by "5" is stored as -5.
                if (m_token.m_type == QOR_TOKEN_TYPE_PUNCTUATOR) {
                    negative = m_token.m_text.m_length == 1 && m_token.m_text.m_data[0] == '-';
                    if (!next()) return 0;
                }
                if (m_token.m_type != QOR_TOKEN_TYPE_NUMBER) return 1;
                // The temporary String lives until the end of this statement, so m_data stays
                // valid during the conversion.
                T value = static_cast<T>(qor_convertStringToDouble(String(m_token.m_text).m_data));
                numbers[index] = negative ? -value : value;
            }
            build(command, relative, numbers);
        }
    }

    ExtVector2<T> point(T x, T y, unsigned char xAnchor, unsigned char yAnchor) const
    {
        return ExtVector2<T>(Vector2<T>(x, y), xAnchor, yAnchor);
    }

    // n holds as many numbers as g_svgGroupSizes gives for the command, and the indices in each
    // case must stay below that size.
    void build(unsigned int command, bool_t relative, const T* n)
    {
        const unsigned char anchor = relative ? 5 : 0;
        switch (command) {
        case SVG_MOVE: m_path.moveTo(point(n[0], n[1], anchor, anchor)); break;
        case SVG_LINE: m_path.lineTo(point(n[0], n[1], anchor, anchor)); break;
        // The axis the text leaves out gets 0 with the relative anchor 5, so it does not move: "H
        // 30" gives (30, 0) anchored (0, 5), "h 30" the same point anchored (5, 5).
        case SVG_HORIZONTAL: m_path.lineTo(point(n[0], 0, anchor, 5)); break;
        case SVG_VERTICAL: m_path.lineTo(point(0, n[0], 5, anchor)); break;
        case SVG_CURVE:
            m_path.curveTo(point(n[0], n[1], anchor, anchor), point(n[2], n[3], anchor, anchor),
                           point(n[4], n[5], anchor, anchor));
            break;
        case SVG_SMOOTH: m_path.smooth(point(n[0], n[1], anchor, anchor), point(n[2], n[3], anchor, anchor)); break;
        case SVG_QUAD_CURVE:
            m_path.quadCurveTo(point(n[0], n[1], anchor, anchor), point(n[2], n[3], anchor, anchor));
            break;
        case SVG_QUAD_SMOOTH: m_path.quadSmooth(point(n[0], n[1], anchor, anchor)); break;
        case SVG_ARC:
            // The group is two radii, the rotation, two flags and the end point. A flag counts as
            // set only when its number is exactly 1.
            m_path.arc(Vector2<T>(n[0], n[1]), n[2], n[3] == 1 ? 1 : 0, n[4] == 1 ? 1 : 0,
                       point(n[5], n[6], anchor, anchor));
            break;
        default: break;
        }
    }

    Path2D<T>& m_path;
    ILexer& m_lexer;
    // The one token of lookahead, shared by run, isCommand and readGroups.
    Token m_token;
};

} // namespace

// function: the builder's signature, which the WARNINGs carry.
template <typename T>
template <class Command, class Setup>
void Path2D<T>::append(const char* function, Setup&& setup)
{
    if (m_commands == nullptr) {
        m_commands = qor_createObject<IListOfObjects>();
        if (m_commands == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                         "Unable to create the command list, nothing is appended");
            return;
        }
    }
    // Created through the name tied to the interface type, so the command classes must be
    // registered first. If this fails, a list created just above stays, empty.
    Command* command = qor_createObjectFromAssociatedName<Command>();
    if (command == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                     "Unable to create a %s command, nothing is appended",
                     qor_getNameAssociatedToType<Command>(nullptr).m_data);
        return;
    }
    // Filled before it joins the list, so the list does not receive a command with unset values.
    setup(command);
    m_commands->pushBack(command);
    // Gives up the creator's reference; the list's own reference keeps the command alive.
    command->release();
}

template <typename T>
void Path2D<T>::moveTo(const ExtVector2<T>& position)
{
    // __PRETTY_FUNCTION__ is taken here because inside append it would name append. Capturing by
    // reference works because append calls the lambda before it returns.
    append<IMoveToPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](IMoveToPath2DCommand<T>* command) { command->setPosition(position); });
}

template <typename T>
void Path2D<T>::lineTo(const ExtVector2<T>& position)
{
    append<ILineToPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](ILineToPath2DCommand<T>* command) { command->setPosition(position); });
}

template <typename T>
void Path2D<T>::curveTo(const ExtVector2<T>& p1, const ExtVector2<T>& p2, const ExtVector2<T>& p3)
{
    append<ICurveToPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](ICurveToPath2DCommand<T>* command) {
        command->setP1(p1);
        command->setP2(p2);
        command->setP3(p3);
    });
}

// This kind stores no first control point, so whoever draws the path has to derive it from the
// preceding segment.
template <typename T>
void Path2D<T>::smooth(const ExtVector2<T>& p2, const ExtVector2<T>& p3)
{
    append<ISmoothPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](ISmoothPath2DCommand<T>* command) {
        command->setP2(p2);
        command->setP3(p3);
    });
}

template <typename T>
void Path2D<T>::quadCurveTo(const ExtVector2<T>& p1, const ExtVector2<T>& p2)
{
    append<IQuadCurveToPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](IQuadCurveToPath2DCommand<T>* command) {
        command->setP1(p1);
        command->setP2(p2);
    });
}

template <typename T>
void Path2D<T>::quadSmooth(const ExtVector2<T>& p2)
{
    append<IQuadSmoothPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](IQuadSmoothPath2DCommand<T>* command) { command->setP2(p2); });
}

template <typename T>
void Path2D<T>::arc(const Vector2<T>& radius, const T& rotation, bool_t largeArc, bool_t clockwise,
                    const ExtVector2<T>& endArc)
{
    append<IArcPath2DCommand<T>>(__PRETTY_FUNCTION__, [&](IArcPath2DCommand<T>* command) {
        command->setRadius(radius);
        command->setRotation(rotation);
        command->setLargeArc(largeArc);
        command->setClockwise(clockwise);
        command->setEndArc(endArc);
    });
}

template <typename T>
void Path2D<T>::close()
{
    append<IClosePath2DCommand<T>>(__PRETTY_FUNCTION__, [](IClosePath2DCommand<T>*) {});
}

template <typename T>
void Path2D<T>::pushBackSVGPath(const String& text)
{
    // The lexer reads the string's own bytes; the array neither copies nor owns them.
    Array<unsigned char>* bytes = new Array<unsigned char>();
    // The lexer is run and released within this call, so text need only live that long.
    bytes->bindFixedSizeData(text.m_data, text.getLength());
    ILexer* lexer = qor_createObject<ILexer>();
    if (lexer == nullptr) {
        QOR_LOG_WARNING("Unable to create a lexer, nothing is appended");
        bytes->release();
        return;
    }
    for (const char* filler : {" ", "\n", "\r"}) lexer->pushBackFiller(filler);
    lexer->pushBackPunctuators(", -");
    // Both cases are listed because isCommand reads "relative" from the case. A letter left out
    // here would not arrive as a keyword and would be skipped.
    lexer->pushBackKeywords("M L H V C S Q T A Z m l h v c s q t a z");
    lexer->setInputData(bytes);
    bytes->release();
    SVGPathReader<T>(*this, *lexer).run();
    lexer->release();
}

template <typename T>
bool_t Path2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Shape2D<T>::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    IListOfObjects* read = nullptr;
    // Read into a local, so a failed read leaves the current list in place; the origin read before
    // it is not restored.
    if (!readSingleObject<IListOfObjects>(deserializer, commandsKey(), found, &read, listOfObjectsClassName()))
        return 0;
    if (found && read != nullptr) {
        Path2D::release_This();
        // Takes over the reference that came with the read, hence no addRef; release_This gives it
        // back later.
        m_commands = read;
    }
    return 1;
}

template <typename T>
bool_t Path2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                            bool_t& headerFlag)
{
    if (!Shape2D<T>::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // Tested before the element pass, so the list is declared in the header whatever propertyPass
    // says.
    if (headerPass) {
        headerFlag = 1;
        return writeHeaderSingleObject<IListOfObjects>(serializer, commandsKey(), m_commands, headerFlag);
    }
    // The list is a structure, so the pass for single values succeeds here without writing it.
    if (!isElementPass(propertyPass)) return 1;
    return writeSingleObject<IListOfObjects>(serializer, commandsKey(), m_commands);
}

// b, c and d are unused; they give the macro the argument list that QOR_GEOMETRY_SCALARS passes.
#define QOR_INSTANTIATE_PATH2D_CLASS(T, scalarText, Name, b, c, d) template class Name<T>;
// Adapts a row of the kind table: the class name is used, the GUID and the fields are dropped.
#define QOR_INSTANTIATE_PATH2D_COMMAND_KIND(Name, classGUID, FIELDS) \
    QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_PATH2D_CLASS, Name, , , )
QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_PATH2D_CLASS, Path2DCommand, , , )
QOR_PATH2D_COMMAND_KINDS(QOR_INSTANTIATE_PATH2D_COMMAND_KIND)
QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_PATH2D_CLASS, Path2D, , , )
#undef QOR_INSTANTIATE_PATH2D_COMMAND_KIND
#undef QOR_INSTANTIATE_PATH2D_CLASS

} // namespace qor
