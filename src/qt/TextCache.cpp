/*
 * Shaping a text once and handing the result back on later requests is done in two tiers: a ring
 * of eight pointers, scanned first, and a hash map that owns the entries. FontOf turns a LOGFONT
 * into a Qt font and a small id; Get expects that font and id together, since the map is keyed by
 * id and text and the font is read only on a miss. All state lives in function-local statics
 * without a lock.
 */
#include "qt/TextCache.h"

#include "qt/QPainterSurface.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <string_view>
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
};

// Looked up by a view of the text: most labels are too long to be copied
// without an allocation.
struct KeyView
{
    int font;
    std::string_view text;
};

struct KeyHash
{
    using is_transparent = void;
    // A Key and a KeyView of the same font and text must hash alike, or a lookup by view would
    // miss the stored entry; the Key overload therefore goes through this one.
    std::size_t operator()(const KeyView &key) const
    {
        return std::hash<std::string_view>()(key.text) * 31 + static_cast<std::size_t>(key.font);
    }
    std::size_t operator()(const Key &key) const { return (*this)(KeyView{key.font, key.text}); }
};

struct KeyEqual
{
    using is_transparent = void;
    static KeyView View(const Key &key) { return {key.font, key.text}; }
    static KeyView View(const KeyView &key) { return key; }
    template <typename A, typename B> bool operator()(const A &a, const B &b) const
    {
        return View(a).font == View(b).font && View(a).text == View(b).text;
    }
};

using EntryMap = std::unordered_map<Key, TextCache::Entry, KeyHash, KeyEqual>;

EntryMap &Entries()
{
    // Entries are nodes of their own: pointers to them survive insertions and rehashing, and end
    // at clear.
    static EntryMap entries;
    return entries;
}

// The last few texts asked for: a label is measured, placed and drawn in a
// row, so most lookups find one of them without hashing.
struct Recent
{
    static constexpr std::size_t size = 8;
    std::array<EntryMap::value_type *, size> entries{};
    std::size_t next = 0;

    const TextCache::Entry *Find(int font, std::string_view text) const
    {
        for (const EntryMap::value_type *entry : entries)
            if (entry && entry->first.font == font && entry->first.text == text)
                return &entry->second;
        return nullptr;
    }
    const TextCache::Entry &Remember(EntryMap::value_type &entry)
    {
        // Reached after Find has missed, so the ring gets no duplicates; the oldest slot is
        // overwritten, slot 7 being followed by slot 0.
        entries[next] = &entry;
        next = (next + 1) % size;
        return entry.second;
    }
    void Forget() { entries.fill(nullptr); }
};

Recent &RecentEntries()
{
    static Recent recent;
    return recent;
}

} // namespace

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
    // The count so far gives ids 0, 1, 2 and so on; LOGFONTs whose Qt fonts have equal keys share
    // an id and thus their cached texts.
    int id = static_cast<int>(ids.size());
    if (const auto it = ids.constFind(key); it != ids.constEnd())
        id = *it;
    else
        ids.insert(key, id);
    // Growing a deque at its back leaves references to its elements valid, which callers of FontOf
    // rely on.
    fonts.emplace_back(font, Font{made, id});
    return fonts.back().second;
}

const TextCache::Entry &TextCache::Get(const QFont &font, int font_id, const std::string &text)
{
    Recent &recent = RecentEntries();
    if (const Entry *entry = recent.Find(font_id, text))
        return *entry;
    auto &entries = Entries();
    if (const auto it = entries.find(KeyView{font_id, text}); it != entries.end())
        return recent.Remember(*it);
    if (entries.size() >= max_entries) {
        // The ring points into the map, so it is emptied first; otherwise Find would read
        // destroyed entries.
        recent.Forget();
        entries.clear();
    }
    const QString qtext = QString::fromStdString(text);
    const QFontMetricsF metrics(font);
    Entry entry;
    entry.layout.setTextFormat(Qt::PlainText);
    entry.layout.setPerformanceHint(QStaticText::AggressiveCaching);
    entry.layout.setText(qtext);
    entry.extent = {static_cast<std::int32_t>(std::lround(metrics.horizontalAdvance(qtext))),
                    static_cast<std::int32_t>(std::lround(metrics.height()))};
    // Qt measures ink from the baseline. With an ascent of 12, ink from -10 to 3 moves to 2 to 15,
    // and uniting it with a cell 14 high gives 0 to 15.
    entry.bounds = metrics.boundingRect(qtext)
                       .translated(0, metrics.ascent())
                       .united(QRectF(0, 0, entry.extent.cx, entry.extent.cy));
    return recent.Remember(*entries.emplace(Key{font_id, text}, std::move(entry)).first);
}
