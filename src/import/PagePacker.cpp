#include "import/PagePacker.h"

#include <algorithm>
#include <tuple>

namespace {

// Only a drawing that leaves room for another is joined; a page fuller than
// that is done. Each drawing tries a few partners: a layout is not cheap.
constexpr double small_fill = 0.4;
constexpr double full = 0.7;
constexpr std::size_t partners = 6;

} // namespace

std::vector<PagePacker::Page> PagePacker::Pack(std::vector<Page> pages, const Links &links, const Fit &fit)
{
    std::vector<bool> gone(pages.size(), false);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (gone[i] || pages[i].fill > small_fill)
            continue;
        std::vector<std::tuple<int, std::size_t>> candidates; // more lines first, then the nearer
        for (std::size_t j = i + 1; j < pages.size(); ++j)
            if (!gone[j] && pages[j].fill <= small_fill && pages[i].fill + pages[j].fill <= full)
                candidates.emplace_back(-links(pages[i], pages[j]), j);
        std::sort(candidates.begin(), candidates.end());
        std::size_t tried = 0;
        for (const auto &[minus_links, j] : candidates) {
            if (pages[i].fill > full || tried++ == partners)
                break;
            if (pages[i].fill + pages[j].fill > full) // the page has grown since
                continue;
            std::vector<int> joined = pages[i].groups;
            joined.insert(joined.end(), pages[j].groups.begin(), pages[j].groups.end());
            const std::optional<double> fill = fit(joined);
            if (!fill)
                continue;
            pages[i].groups = std::move(joined);
            pages[i].fill = *fill;
            gone[j] = true;
        }
    }
    std::vector<Page> packed;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (!gone[i])
            packed.push_back(std::move(pages[i]));
    return packed;
}
