/*
 * Keeps fonts and laid-out texts in tables that live as long as the program. FontOf gives a font
 * together with its id, and Get looks a text up by that id alone, so both arguments must come from
 * the same FontOf result. The tables have no lock of their own.
 */
#include "qt/TextCache.h"

#include "qt/QPainterSurface.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <cmath>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Past this many texts the cache starts afresh.
constexpr std::size_t max_entries = 50000;

struct Key
{
    int font;
    std::string text;
    bool operator==(const Key &) const = default;
};

struct KeyHash
{
    std::size_t operator()(const Key &key) const
    {
        return std::hash<std::string>()(key.text) * 31 + static_cast<std::size_t>(key.font);
    }
};

std::unordered_map<Key, TextCache::Entry, KeyHash> &Entries()
{
    static std::unordered_map<Key, TextCache::Entry, KeyHash> entries;
    return entries;
}

} // namespace

// The reference stays good: nothing is removed from the deque, and adding at its end does not move
// the elements.
const TextCache::Font &TextCache::FontOf(const LOGFONT &font)
{
    // A diagram uses a handful of fonts, selected for every object drawn.
    static std::deque<std::pair<LOGFONT, Font>> fonts;
    for (const auto &[logfont, made] : fonts)
        if (logfont == font)
            return made;
    const QFont made = QPainterSurface::FontFromLogFont(font);
    static QHash<QString, int> ids;
    const QString key = made.key();
    // LOGFONTs that come to the same Qt font, such as weights 0 and 400, share one id and so its
    // layouts. A new font takes the count so far: 0, 1, 2.
    int id = static_cast<int>(ids.size());
    if (const auto it = ids.constFind(key); it != ids.constEnd())
        id = *it;
    else
        ids.insert(key, id);
    fonts.emplace_back(font, Font{made, id});
    return fonts.back().second;
}

const TextCache::Entry &TextCache::Get(const QFont &font, int font_id, const std::string &text)
{
    auto &entries = Entries();
    Key key{font_id, text};
    if (const auto it = entries.find(key); it != entries.end())
        return it->second;
    // This destroys entries that earlier calls returned by reference. It comes after the lookup,
    // so a text already held never triggers it.
    if (entries.size() >= max_entries)
        entries.clear();
    const QString qtext = QString::fromStdString(text);
    const QFontMetricsF metrics(font);
    Entry entry;
    entry.layout.setTextFormat(Qt::PlainText);
    entry.layout.setPerformanceHint(QStaticText::AggressiveCaching);
    entry.layout.setText(qtext);
    // The height is the font's, so an empty text is 0 wide but a full line high.
    entry.extent = {static_cast<std::int32_t>(std::lround(metrics.horizontalAdvance(qtext))),
                    static_cast<std::int32_t>(std::lround(metrics.height()))};
    return entries.emplace(std::move(key), std::move(entry)).first->second;
}
