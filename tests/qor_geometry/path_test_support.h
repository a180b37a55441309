// Text forms of paths for the geometry tests: one word per command with its points.
#ifndef QOR_TEST_PATH_TEST_SUPPORT_H
#define QOR_TEST_PATH_TEST_SUPPORT_H

#include "qor_path2D.h"

#include <cstdio>
#include <string>

namespace geometryTest {

// Renders a path as one short line of text, so that a test can compare a whole outline with a
// string literal. pathText walks the command list, commandText finds a command's kind by casting
// to one interface after another, and pointText prints a point's coordinates and its two anchors.
// Nothing is kept between calls.
template <typename T>
std::string pointText(const qor::ExtVector2<T>& point)
{
    // snprintf cuts a longer text off instead of running past the buffer. %g prints six
    // significant digits, so 0.1 + 0.2 in double reads 0.3; a test of full precision has to
    // compare the numbers themselves.
    char text[96];
    std::snprintf(text, sizeof(text), "(%g,%g|%u,%u)", static_cast<double>(point.x), static_cast<double>(point.y),
                  point.xAnchor, point.yAnchor);
    return text;
}

// "M(10,20|0,0)", "A(5,5)r30/1/0(10,10|0,0)", "Z", ... for one command; "?" for anything else.
template <typename T>
std::string commandText(qor::IObject* object)
{
    // A dynamic_cast of null gives null, so a null entry falls through the whole chain and becomes
    // "?".
    if (auto* move = dynamic_cast<qor::IMoveToPath2DCommand<T>*>(object)) return "M" + pointText(move->getPosition());
    if (auto* line = dynamic_cast<qor::ILineToPath2DCommand<T>*>(object)) return "L" + pointText(line->getPosition());
    if (auto* curve = dynamic_cast<qor::ICurveToPath2DCommand<T>*>(object))
        return "C" + pointText(curve->getP1()) + pointText(curve->getP2()) + pointText(curve->getP3());
    if (auto* smooth = dynamic_cast<qor::ISmoothPath2DCommand<T>*>(object))
        return "S" + pointText(smooth->getP2()) + pointText(smooth->getP3());
    if (auto* quad = dynamic_cast<qor::IQuadCurveToPath2DCommand<T>*>(object))
        return "Q" + pointText(quad->getP1()) + pointText(quad->getP2());
    if (auto* quadSmooth = dynamic_cast<qor::IQuadSmoothPath2DCommand<T>*>(object))
        return "T" + pointText(quadSmooth->getP2());
    if (auto* arc = dynamic_cast<qor::IArcPath2DCommand<T>*>(object)) {
        char text[96];
        std::snprintf(text, sizeof(text), "A(%g,%g)r%g/%u/%u", static_cast<double>(arc->getRadius().x),
                      static_cast<double>(arc->getRadius().y), static_cast<double>(arc->getRotation()),
                      arc->isLargeArc(), arc->isClockwise());
        return text + pointText(arc->getEndArc());
    }
    if (dynamic_cast<qor::IClosePath2DCommand<T>*>(object) != nullptr) return "Z";
    return "?";
}

// The commands of a path separated by blanks; "-" for a path without a list.
template <typename T>
std::string pathText(const qor::Path2D<T>& path)
{
    qor::IListOfObjects* commands = path.getCommands();
    // The null check keeps a path without a list ("-") apart from one whose list is empty, which
    // gives "".
    if (commands == nullptr) return "-";
    std::string text;
    for (auto it = commands->begin(); it != commands->end(); ++it) {
        if (!text.empty()) text += " ";
        text += commandText<T>(*it);
    }
    return text;
}

} // namespace geometryTest

#endif
