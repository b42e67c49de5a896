/*
 * Keeps the toolbars with their side, row and sizes and turns them into rectangles. Arrange takes
 * the sides in a fixed order, and each side cuts a strip off the rectangle the earlier sides left.
 * DropSide and Move serve a drag: DropSide maps a release point to a side, and Move puts the bar
 * there in a row of its own. ChooseRowBreaks stands apart, picking where a row of buttons wraps.
 */
#include "designer/DockLayout.h"

#include <algorithm>

// The pointer is into m_bars, so an Add may invalidate it; null when no bar has id, and the first
// match when ids repeat.
CDockLayout::Bar* CDockLayout::Find(UINT id)
{
    for (Bar& b : m_bars)
        if (b.id == id)
            return &b;
    return nullptr;
}

void CDockLayout::SetVisible(bool visible)
{
    for (Bar& b : m_bars)
        b.visible = visible;
}

RECT CDockLayout::Arrange(const RECT& client, std::vector<Placed>& placed) const
{
    RECT rest = client;
    const DockSide order[] = {DockSide::Top, DockSide::Bottom, DockSide::Left, DockSide::Right};
    for (DockSide side : order) {
        const bool horizontal = side == DockSide::Top || side == DockSide::Bottom;
        std::vector<const Bar*> bars;
        for (const Bar& b : m_bars)
            if (b.visible && b.side == side)
                bars.push_back(&b);
        // Stable, so bars sharing a row keep their order of Add along the row.
        std::stable_sort(bars.begin(), bars.end(), [](const Bar* a, const Bar* b) { return a->row < b->row; });
        // Along the side: x (or y) runs from the start of the room left;
        // across it each row takes the thickness of its thickest bar.
        const int start = horizontal ? rest.left : rest.top;
        const int limit = horizontal ? rest.right : rest.bottom;
        int along = start, thickness = 0, row = 0;
        int offset = 0;   // thickness of the rows already laid on this side
        bool first = true;
        for (const Bar* b : bars) {
            SIZE size = horizontal ? b->horizontal : b->vertical;
            int rows = 1;
            // A bar longer than the whole side wraps its buttons onto rows.
            if (horizontal && size.cx > limit - start) {
                for (size_t k = 0; k < b->wrapped.size(); ++k) {
                    size = b->wrapped[k];
                    rows = static_cast<int>(k) + 2;
                    if (size.cx <= limit - start)
                        break;
                }
            }
            const int length = horizontal ? size.cx : size.cy;
            const int thick = horizontal ? size.cy : size.cx;
            // E.g. lengths 300 then 250 on a 500 side: the second starts a new row, offset by the
            // first row's thickness. The first bar never breaks.
            if (!first && (b->row != row || along + length > limit)) {
                offset += thickness;
                along = start;
                thickness = 0;
            }
            first = false;
            row = b->row;
            RECT r = {};
            switch (side) {
            case DockSide::Top:
                r = {along, rest.top + offset, along + length, rest.top + offset + thick};
                break;
            case DockSide::Bottom:
                r = {along, rest.bottom - offset - thick, along + length, rest.bottom - offset};
                break;
            case DockSide::Left:
                r = {rest.left + offset, along, rest.left + offset + thick, along + length};
                break;
            default:
                r = {rest.right - offset - thick, along, rest.right - offset, along + length};
                break;
            }
            placed.push_back({b->id, side, r, rows});
            along += length;
            thickness = std::max(thickness, thick);
        }
        // The clamp keeps rest from turning inside out: top rows 52 thick in a client 0..600 leave
        // rest.top at 52, and a side with no visible bars cuts nothing.
        offset += thickness;
        switch (side) {
        case DockSide::Top: rest.top = std::min<LONG>(rest.bottom, rest.top + offset); break;
        case DockSide::Bottom: rest.bottom = std::max<LONG>(rest.top, rest.bottom - offset); break;
        case DockSide::Left: rest.left = std::min<LONG>(rest.right, rest.left + offset); break;
        default: rest.right = std::max<LONG>(rest.left, rest.right - offset); break;
        }
    }
    return rest;
}

DockSide CDockLayout::DropSide(const RECT& client, POINT p)
{
    // The catch area spans kSnap either side of each edge; with client {0,0,800,600}, (10,300)
    // docks Left, while (10,10) docks Top because the top test comes first.
    const bool inside = p.x >= client.left - kSnap && p.x < client.right + kSnap && p.y >= client.top - kSnap &&
                        p.y < client.bottom + kSnap;
    if (!inside)
        return DockSide::Floating;
    if (p.y < client.top + kSnap)
        return DockSide::Top;
    if (p.y >= client.bottom - kSnap)
        return DockSide::Bottom;
    if (p.x < client.left + kSnap)
        return DockSide::Left;
    if (p.x >= client.right - kSnap)
        return DockSide::Right;
    return DockSide::Floating;
}

void CDockLayout::Move(UINT id, DockSide side)
{
    Bar* bar = Find(id);
    if (bar == nullptr)
        return;
    // One row beyond the highest row on the target side, not counting the bar itself: rows 0 and 1
    // there give 2, and an empty side gives 0.
    int row = 0;
    for (const Bar& b : m_bars)
        if (&b != bar && b.side == side)
            row = std::max(row, b.row + 1);
    bar->side = side;
    bar->row = row;
}

namespace {

// The longest row when the items from `from` on are cut into `rows` rows at
// separators; the breaks chosen go into breaks.
long LongestRow(const std::vector<int>& widths, const std::vector<bool>& separators, size_t from, int rows,
                std::vector<size_t>& breaks)
{
    long whole = 0;
    for (size_t i = from; i < widths.size(); ++i)
        whole += widths[i];
    breaks.clear();
    if (rows <= 1)
        return whole;
    long best = whole;
    long run = 0;
    for (size_t i = from; i < widths.size(); ++i) {
        // A separator ends a row only with items on both sides, and its width joins neither row,
        // since run lacks it and the rest starts at i+1. E.g. widths {40,40,8,40,40} with a
        // separator at 2 and rows 2: 168 whole, 80 with break {2}.
        if (separators[i] && run > 0 && i + 1 < widths.size()) {
            std::vector<size_t> rest;
            const long longest = std::max(run, LongestRow(widths, separators, i + 1, rows - 1, rest));
            // Strict less keeps the earliest of equal choices, and keeps no break when none
            // shortens the longest row.
            if (longest < best) {
                best = longest;
                breaks.assign(1, i);
                breaks.insert(breaks.end(), rest.begin(), rest.end());
            }
        }
        run += widths[i];
    }
    return best;
}

}  // namespace

std::vector<size_t> ChooseRowBreaks(const std::vector<int>& widths, const std::vector<bool>& separators, int rows)
{
    std::vector<size_t> breaks;
    if (separators.size() != widths.size())
        return breaks;
    LongestRow(widths, separators, 0, rows, breaks);
    return breaks;
}
