#pragma once

#include "core/TreeDrawing.h"

#include <QStringList>

#include <map>
#include <string>
#include <utility>

namespace vetrama::test {

// A picture as calls: each call spelled out, so two pictures compare as
// lists of text.
class SpelledSurface final : public TreeSurface
{
public:
    QStringList calls;
    // The text last drawn at each point: what a look at the picture shows
    // there once later texts have covered earlier ones.
    std::map<std::pair<int, int>, std::string> shown;

    void setPen(Colour colour, int width) override
    {
        calls << QStringLiteral("pen %1 %2").arg(colour).arg(width);
    }
    void setPenColour(Colour colour) override { calls << QStringLiteral("pen colour %1").arg(colour); }
    void setBrushColour(Colour colour) override { calls << QStringLiteral("brush %1").arg(colour); }
    void setFontHeight(int height) override { calls << QStringLiteral("font %1").arg(height); }
    void ellipse(int x1, int y1, int x2, int y2) override
    {
        calls << QStringLiteral("ellipse %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        calls << QStringLiteral("rectangle %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void line(int x1, int y1, int x2, int y2) override
    {
        calls << QStringLiteral("line %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void text(int x, int y, const std::string &utf8) override
    {
        calls << QStringLiteral("text %1 %2 %3").arg(x).arg(y).arg(QString::fromStdString(utf8));
        shown[{x, y}] = utf8;
    }
    [[nodiscard]] std::string at(int x, int y) const
    {
        const auto found = shown.find({x, y});
        return found == shown.end() ? std::string() : found->second;
    }
};

} // namespace vetrama::test
