// A model of a sheet under random structural changes, shared by the
// model-based test and its fuzz target.
//
// The sheet is seeded with texts, merged blocks, a row tree, a filled body
// bind and a header bind, formulas, cell ids and hidden lines. Every line
// gets a logical id; the model follows the ids through each change the way
// the change is meant to move them (inserted lines get new ids, deleted ones
// go, a sort or a move permutes them) and, after each step, checks the grid
// against it:
//   - texts stay with their logical cells;
//   - every block has one owner (its top-left cell) holding the block's text,
//     its cells carry its range, no cell outside claims it, and the owner
//     list names exactly the owners;
//   - every tree lies inside the sheet, its levels form an outline, its cells
//     are tree cells, and a sort leaves each row under the parent it had;
//   - binds name the cells and rows they named (a field whose cell went is
//     gone), a body's range is the rows its fill wrote;
//   - formulas read the same logical cells, or "#引用无效!" once deleted;
//   - cell ids resolve to their logical cells and are unique; hidden lines
//     stay hidden;
//   - a row moved within its tree keeps its level, and a move that would
//     break the outline is refused;
//   - the sheet saved as a template, opened into a new sheet and saved again
//     gives the same bytes.
// The steps come from a Source: a seeded generator or a fuzzer's bytes.
#pragma once

#include "model/BindInfoList.h"
#include "binding/MemoryRecordset.h"
#include "cellcontent/formula/FormulaMessages.h"
#include "document/TemplateFile.h"
#include "grid/GridCellFormula.h"
#include "grid/GridCtrl.h"
#include "grid/GridTreeCell.h"
#include "grid/TreeColumn.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace structuremodel {

// Where the choices come from.
class Source {
public:
    // Virtual, so a derived source can be destroyed through a Source pointer; the model itself
    // only borrows the source by reference and never destroys it.
    virtual ~Source() = default;
    // Run tests this before each step and stops stepping once it turns false; a step already under
    // way still finishes, with Pick answering 0 for the rest of it.
    virtual bool More() const = 0;
    // A number in [0, n); 0 when n <= 1.
    virtual int Pick(int n) = 0;
};

// An endless source built on a 32-bit linear congruential generator: the same seed always yields
// the same choices, so a failing run can be repeated from its seed alone.
class LcgSource : public Source {
public:
    explicit LcgSource(std::uint32_t seed) : m_state(seed) {}
    // Never runs dry, so only the step count passed to Run ends a run fed by this source.
    bool More() const override { return true; }
    int Pick(int n) override
    {
        // Unsigned multiply and add wrap modulo 2^32, which the language defines, so the sequence
        // is the same on every compiler and platform.
        m_state = m_state * 1664525u + 1013904223u;
        // The state advances even when n <= 1, so the later choices stay the same whatever n is.
        // The low eight bits are dropped because the low bits of such a generator repeat with
        // short periods; for example, n = 24 returns (state >> 8) % 24.
        return n <= 1 ? 0 : static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    // Advanced by each call to Pick; it starts at the seed.
    std::uint32_t m_state;
};

// Feeds choices from a fuzzer's buffer: one byte per choice, or two when n exceeds 256. The buffer
// is borrowed, not copied, so it must outlive the source.
class ByteSource : public Source {
public:
    ByteSource(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // False once every byte has been consumed.
    bool More() const override { return m_pos < m_size; }
    int Pick(int n) override
    {
        // A choice with only one possible answer consumes no byte. An exhausted buffer answers 0,
        // so a step that runs out of bytes partway still completes with zero choices.
        if (n <= 1 || m_pos >= m_size)
            return 0;
        // Bytes are consumed strictly in order; m_pos is the only state, so the same buffer always
        // replays the same run.
        unsigned value = m_data[m_pos++];
        // A second byte widens the value big-endian. For example, bytes 1 and 44 give 1*256+44 =
        // 300. When only one byte remains, it is used alone.
        if (n > 256 && m_pos < m_size)
            value = value * 256u + m_data[m_pos++];
        // The modulo folds the value into [0, n); for example, 300 % 24 = 12.
        return static_cast<int>(value % static_cast<unsigned>(n));
    }

private:
    // Not owned; m_size bounds every read.
    const std::uint8_t* m_data;
    size_t m_size;
    // Index of the next unread byte; only Pick advances it.
    size_t m_pos = 0;
};

// Owns a grid and, beside it, a model of the same sheet keyed by logical ids. The constructor
// seeds both. Run then alternates Step, which asks the grid for a change and mirrors it only when
// the grid reports success, with Check, which compares every tracked property. The Source is held
// by reference and must outlive the model.
class StructureModel {
public:
    // Seeding already draws choices from the source, so two models on sources in the same state
    // start from identical sheets.
    explicit StructureModel(Source& source) : m_src(source) { Seed(); }

    // Runs up to nSteps steps (fewer when the source runs dry): "" when every
    // invariant held after every step, else what broke and the steps taken.
    std::string Run(int nSteps)
    {
        // The seeded sheet is checked before any step, so a fault in seeding is not blamed on the
        // first step.
        std::string broken = Check();
        if (!broken.empty())
            return "after seeding: " + broken;
        // Stops early when the source runs dry; the loop ends at the first broken invariant, since
        // later steps would build on a wrong model.
        for (int step = 0; step < nSteps && m_src.More(); ++step) {
            Step();
            broken = Check();
            if (!broken.empty())
                return broken + "\nsteps:\n" + m_log;
        }
        return std::string();
    }

    // Lets the caller reach the grid after Run, for example to inspect or save the sheet that
    // broke.
    CGridCtrl& Grid() { return m_grid; }

private:
    // Keys by id rather than by position, so a cell keeps its key while lines are inserted,
    // deleted, sorted or moved around it.
    typedef std::pair<int, int> Cell;   // logical row id, logical column id

    // A merged block, stored as the ids of its rows and columns in sheet order. front() of each
    // vector names the owner, and Normalise keeps both runs contiguous.
    struct Block {
        std::vector<int> rids;
        std::vector<int> cids;
    };
    // at holds the formula "=" followed by the name of ref and "+0". Entries are never removed, so
    // CheckFormulas skips those whose own cell is gone.
    struct Formula {
        Cell at;
        Cell ref;
    };
    // A field of the header bind; name comes from m_nextId, so no two fields share a name.
    struct Field {
        std::string name;
        Cell at;
    };
    // cid stays -1 until AddTree sets it. rids are the tree's contiguous rows in sheet order;
    // their levels live in m_levels, keyed by row id.
    struct Tree {
        int cid = -1;
        std::vector<int> rids;
    };

    // --- seeding ------------------------------------------------------------------
    void Seed()
    {
        // Fixed counts are set before the row and column counts, in the order MakeSheet uses. A
        // 12x7 sheet with one header row and one header column leaves 11x6 data cells.
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        m_grid.SetRowCount(12);
        m_grid.SetColumnCount(7);
        // Gives column 4 a sort-type entry, which the sort step reads through FindColumnSortType
        // instead of judging by row 1; seeding fills column 4 with digit strings.
        m_grid.SetColumnSortType(4, TRUE);
        // A body bind filled with four records from row 3, column 2.
        CBindInfo* body = m_grid.GetBindList().AddBind("body", &m_grid);
        // The fill starts at row 3; after FillData, the ids of rows 3 to 3+GetFillCount()-1 become
        // m_bodyRows.
        body->nFillStartRow = 3;
        // One field named "v" in column 2; m_bodyField later follows that column by id.
        CBindFieldInfo v;
        v.SetFieldName("v");
        v.nCol = 2;
        body->GetFieldList().AddField(v);
        std::vector<std::vector<CBindValue>> records;
        // Four records, each holding a single text: "b" followed by a number from 10 to 99,
        // because Pick(90) gives 0..89 and 10 is added.
        for (int i = 0; i < 4; ++i)
            records.push_back({CBindValue::MakeText(CString(("b" + std::to_string(m_src.Pick(90) + 10)).c_str()))});
        // The recordset's single column is named "v", to match the field's name.
        body->BindSource(std::make_shared<CMemoryRecordset>(std::vector<CMemoryRecordset::Column>{{"v", 200}},
                                                            records));
        // FillData writes the records into column 2 from row 3 down. The source is then detached,
        // so the model only has to follow the written texts and the bind's fill range.
        body->FillData();
        body->BindSource(nullptr);
        // Every line an id; every data cell a text.
        for (int r = 0; r < m_grid.GetRowCount(); ++r)
            m_rows.push_back(m_nextId++);
        // Rows and columns draw from one counter, so no row id equals a column id. Header lines
        // get ids too, but their cells are never tracked.
        for (int c = 0; c < m_grid.GetColumnCount(); ++c)
            m_cols.push_back(m_nextId++);
        // Data cells only. A cell that already holds a body text keeps it and is recorded; an
        // empty one gets a text three times in four.
        for (int r = 1; r < m_grid.GetRowCount(); ++r) {
            for (int c = 1; c < m_grid.GetColumnCount(); ++c) {
                std::string text = TextAt(r, c);
                // Because of the short-circuit, Pick is drawn only for empty cells; this keeps the
                // number of choices used by seeding tied to the filled texts.
                if (text.empty() && m_src.Pick(4) != 0) {
                    // Column 4 gets a number from 0 to 49, so its numeric sort type has numbers to
                    // compare. The other columns get "k" followed by a number from 10 to 39.
                    text = c == 4 ? std::to_string(m_src.Pick(50)) : "k" + std::to_string(m_src.Pick(30) + 10);
                    m_grid.SetCellText(r, c, text.c_str());
                }
                if (!text.empty())
                    m_texts[Cell(m_rows[r], m_cols[c])] = text;
            }
        }
        // Covers exactly the rows the fill wrote, starting at nFillStartRow 3.
        m_bodyRows.assign(m_rows.begin() + 3, m_rows.begin() + 3 + body->GetFillCount());
        m_bodyField = m_cols[2];
        // A header bind with two fields.
        m_grid.GetBindList().AddBind("head", &m_grid)->FillType = BFT_HEADER;
        AddField();
        AddField();
        // Blocks, a tree, formulas, ids, hidden lines.
        for (int i = 0; i < 3; ++i)
            Merge();
        AddTree();
        for (int i = 0; i < 3; ++i)
            SetFormula();
        for (int i = 0; i < 4; ++i)
            AddId();
        Hide();
        // The seeding steps are logged by the helpers but cleared here, so a failure lists only
        // the steps taken after seeding.
        m_log.clear();
    }

    // --- positions ------------------------------------------------------------------
    static int IndexOf(const std::vector<int>& ids, int id)
    {
        // A linear search; the sheets stay small, and -1 marks an id that has been deleted.
        auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }
    int RowOf(int rid) const { return IndexOf(m_rows, rid); }
    int ColOf(int cid) const { return IndexOf(m_cols, cid); }
    // A cell is alive while both its row id and its column id still stand in the sheet.
    bool Alive(const Cell& cell) const { return RowOf(cell.first) >= 0 && ColOf(cell.second) >= 0; }
    int Rows() const { return static_cast<int>(m_rows.size()); }
    int Cols() const { return static_cast<int>(m_cols.size()); }

    // A missing cell and a null text both read as "", which is also what the model expects for a
    // cell with no entry in m_texts.
    std::string TextAt(int r, int c)
    {
        CGridCellBase* cell = m_grid.GetCell(r, c);
        LPCTSTR text = cell != nullptr ? cell->GetText() : nullptr;
        return text != nullptr ? text : "";
    }
    // Bijective base-26 letters: 1 is A, 26 is Z and 27 is AA. For c = 28: (27)%26 = 1 gives 'B',
    // then n = 27/26 = 1 gives 'A', so Name(3,28) is "AB3".
    static std::string Name(int r, int c)
    {
        std::string letters;
        for (int n = c; n > 0; n = (n - 1) / 26)
            letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
        return letters + std::to_string(r);
    }
    // Also used in logs for pairs that are not cells, such as (row,count) or (line,hide).
    std::string Where(int r, int c) const { return "(" + std::to_string(r) + "," + std::to_string(c) + ")"; }

    bool IsFormulaCell(const Cell& cell) const
    {
        for (const Formula& f : m_formulas)
            if (f.at == cell)
                return true;
        return false;
    }
    // Returns the first match; blocks never overlap, because Merge accepts only plain cells.
    const Block* BlockOf(const Cell& cell) const
    {
        for (const Block& b : m_blocks)
            if (IndexOf(b.rids, cell.first) >= 0 && IndexOf(b.cids, cell.second) >= 0)
                return &b;
        return nullptr;
    }
    // A row belongs to at most one tree, since AddTree refuses rows that already sit in a tree.
    const Tree* TreeAtRow(int rid) const
    {
        for (const Tree& t : m_trees)
            if (IndexOf(t.rids, rid) >= 0)
                return &t;
        return nullptr;
    }
    // Only the tree's own column is a tree cell; the tree's other cells in the same row stay
    // ordinary text cells.
    bool IsTreeCell(const Cell& cell) const
    {
        const Tree* t = TreeAtRow(cell.first);
        return t != nullptr && t->cid == cell.second;
    }
    // A cell the model may give a formula, a block or a tree: no such thing there yet.
    bool IsPlain(const Cell& cell) const
    {
        return !IsFormulaCell(cell) && BlockOf(cell) == nullptr && !IsTreeCell(cell);
    }

    // --- following the grid's changes -------------------------------------------------
    void InsertIds(bool bRows, int at, int count)
    {
        // New ids come from the shared counter, so they never collide with ids that were deleted.
        std::vector<int>& ids = bRows ? m_rows : m_cols;
        std::vector<int> fresh;
        for (int i = 0; i < count; ++i)
            fresh.push_back(m_nextId++);
        // A tree grows over rows inserted inside it, at the level of the row pushed down.
        if (bRows) {
            for (Tree& t : m_trees) {
                // The tree spans start..end-1. An insertion at start lands above the tree and one
                // at end lands below it, so only a strictly inner position grows it.
                const int start = RowOf(t.rids.front());
                const int end = start + static_cast<int>(t.rids.size());
                if (at > start && at < end) {
                    // For example, with a tree on rows 4..7 and levels 1,2,2,3, inserting at 6
                    // gives the new row level 2, the level of the row formerly at 6.
                    const int like = m_levels[t.rids[static_cast<size_t>(at - start)]];
                    t.rids.insert(t.rids.begin() + (at - start), fresh.begin(), fresh.end());
                    for (int id : fresh)
                        m_levels[id] = like;
                }
            }
        }
        // The ids are inserted only after the trees are handled, because RowOf above must still
        // see the old positions.
        ids.insert(ids.begin() + at, fresh.begin(), fresh.end());
    }

    void DeleteIds(bool bRows, int first, int count)
    {
        std::vector<int>& ids = bRows ? m_rows : m_cols;
        // The set is built before the erase, while the positions still refer to the lines being
        // removed.
        const std::set<int> gone(ids.begin() + first, ids.begin() + first + count);
        // A block whose owner goes but which keeps cells hands the owner's
        // text to its first remaining cell.
        for (const Block& b : m_blocks) {
            const std::vector<int>& lines = bRows ? b.rids : b.cids;
            // Only blocks that lose their first line lose their owner; a block losing later lines
            // keeps its owner and its text.
            if (gone.count(lines.front()) == 0)
                continue;
            for (int id : lines) {
                if (gone.count(id) != 0)
                    continue;
                const Cell owner(b.rids.front(), b.cids.front());
                // The heir is the first surviving line's cell in the owner's column (for rows) or
                // the owner's row (for columns). For example, when row 5 of a block on rows 5..7
                // goes, row 6's cell inherits the text.
                const Cell heir = bRows ? Cell(id, b.cids.front()) : Cell(b.rids.front(), id);
                auto it = m_texts.find(owner);
                if (it != m_texts.end())
                    m_texts[heir] = it->second;
                else
                    m_texts.erase(heir);
                // Stops at the first surviving line: a block has only one heir.
                break;
            }
        }
        ids.erase(ids.begin() + first, ids.begin() + first + count);
        if (bRows) {
            // Runs backwards, so that erasing by index does not skip the next tree.
            for (size_t i = m_trees.size(); i-- > 0;) {
                Tree& t = m_trees[i];
                bool cut = false;
                for (size_t j = t.rids.size(); j-- > 0;) {
                    if (gone.count(t.rids[j]) != 0) {
                        t.rids.erase(t.rids.begin() + static_cast<std::ptrdiff_t>(j));
                        cut = true;
                    }
                }
                // A tree whose rows are all gone disappears from the model.
                if (t.rids.empty()) {
                    m_trees.erase(m_trees.begin() + static_cast<std::ptrdiff_t>(i));
                } else if (cut) {
                    int previous = 0;
                    for (int id : t.rids) {
                        // Clamps each level to between 1 and the previous level plus one. For
                        // example, levels 1,2,3,2 with the second row deleted become 1,3,2, and
                        // then 1,2,2.
                        m_levels[id] = std::max(1, std::min(m_levels[id], previous + 1));
                        previous = m_levels[id];
                    }
                }
            }
        } else {
            // A tree dies with its column.
            for (size_t i = m_trees.size(); i-- > 0;)
                if (gone.count(m_trees[i].cid) != 0)
                    m_trees.erase(m_trees.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // A field whose row or column went is dropped from the model, in place, so the order of
        // the remaining fields matches the grid's list.
        for (size_t i = m_fields.size(); i-- > 0;)
            if (gone.count(bRows ? m_fields[i].at.first : m_fields[i].at.second) != 0)
                m_fields.erase(m_fields.begin() + static_cast<std::ptrdiff_t>(i));
        // With -1, CheckBinds expects the body to have no field left.
        if (!bRows && gone.count(m_bodyField) != 0)
            m_bodyField = -1;
    }

    // Blocks and the body's rows span what lies between their surviving
    // first and last lines.
    void Normalise()
    {
        // Backwards, for erasing by index. A block that has lost all its rows or columns, or has
        // shrunk to a single cell, is no longer a block. Because of the short-circuit, the columns
        // are left untouched when the rows fail, but the block is erased anyway.
        for (size_t i = m_blocks.size(); i-- > 0;) {
            Block& b = m_blocks[i];
            if (!Span(b.rids, m_rows) || !Span(b.cids, m_cols) || b.rids.size() * b.cids.size() < 2)
                m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!Span(m_bodyRows, m_rows))
            m_bodyRows.clear();
    }
    // Replaces lineIds with every id now lying between the lowest and highest surviving position,
    // so lines inserted inside the run join it and deleted ones leave. For example, with block
    // rows a,b,c at 4..6, inserting at 5 moves b and c to 6 and 7, and the span becomes 4..7 with
    // the new id included.
    static bool Span(std::vector<int>& lineIds, const std::vector<int>& ids)
    {
        int low = -1;
        int high = -1;
        for (int id : lineIds) {
            const int at = IndexOf(ids, id);
            if (at < 0)
                continue;
            low = low < 0 ? at : std::min(low, at);
            high = std::max(high, at);
        }
        if (low < 0)
            return false;
        lineIds.assign(ids.begin() + low, ids.begin() + high + 1);
        return true;
    }

    // The sort's own order of rows low..high by the cells of col.
    std::vector<int> SortPermutation(CGridCtrl::GridCompareFunc compare, int col, bool ascending, int low, int high)
    {
        std::vector<int> order;
        for (int r = low; r <= high; ++r)
            order.push_back(r);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // A descending sort uses r > 0 rather than reversing the result, so tied rows still
            // keep their order.
            const int r = compare(m_grid.GetCell(a, col), m_grid.GetCell(b, col), 0);
            return ascending ? r < 0 : r > 0;
        });
        return order;   // order[i]: the row that goes to low + i
    }
    void ApplyOrder(int low, const std::vector<int>& order)
    {
        // Parents of tree rows before, by id, for the check after the sort.
        m_parentsBefore = TreeParents();
        // A copy of the old ids, because order holds old positions and m_rows is rewritten in
        // place.
        std::vector<int> ids(m_rows);
        for (size_t i = 0; i < order.size(); ++i)
            m_rows[static_cast<size_t>(low) + i] = ids[static_cast<size_t>(order[i])];
        // Trees and the body keep their places: their rows are whatever stands there now.
        for (Tree& t : m_trees) {
            // The old ids locate where the tree stood; the tree then takes, by position, whatever
            // rows now stand there.
            const int start = IndexOf(ids, t.rids.front());
            t.rids.assign(m_rows.begin() + start, m_rows.begin() + start + static_cast<int>(t.rids.size()));
        }
        if (!m_bodyRows.empty()) {
            // Like the trees, the body keeps its rows by position, not by id.
            const int start = IndexOf(ids, m_bodyRows.front());
            m_bodyRows.assign(m_rows.begin() + start, m_rows.begin() + start + static_cast<int>(m_bodyRows.size()));
        }
        // So do the header bind's fields: a sort moves data, not the template.
        for (Field& f : m_fields)
            f.at.first = m_rows[static_cast<size_t>(IndexOf(ids, f.at.first))];
        // Step clears this at the start of every step, so parents are compared only right after a
        // sort.
        m_checkParents = true;
    }
    // Maps each tree row id to its parent: the nearest earlier row one level up. lastAt[k] holds
    // the last row seen at level k+1. Rows at level 1, and rows with no such row above, get -1.
    // For example, levels 1,2,2,3 on ids a,b,c,d give a:-1, b:a, c:a, d:c.
    std::map<int, int> TreeParents() const
    {
        std::map<int, int> parents;
        for (const Tree& t : m_trees) {
            std::vector<int> lastAt;
            for (int id : t.rids) {
                // A row missing from m_levels counts as level 1, and no level goes below 1.
                const int level = std::max(1, m_levels.count(id) ? m_levels.at(id) : 1);
                parents[id] = level >= 2 && static_cast<size_t>(level - 1) <= lastAt.size()
                                  ? lastAt[static_cast<size_t>(level - 2)]
                                  : -1;
                // Resizing drops the deeper entries, so a later row cannot take a stale parent
                // from an older branch.
                lastAt.resize(static_cast<size_t>(level));
                lastAt[static_cast<size_t>(level - 1)] = id;
            }
        }
        return parents;
    }

    // Takes the trees as the grid has them (after a change the model does not
    // follow in detail: a row moved within a tree).
    void ResyncTrees()
    {
        // For each tree, the grid's tree is found through the first of its rows that still stands;
        // that tree's extent and levels then replace the model's.
        for (Tree& t : m_trees) {
            const int col = ColOf(t.cid);
            CTreeColumn* tree = nullptr;
            for (int id : t.rids) {
                if (tree == nullptr && col >= 0 && RowOf(id) >= 0)
                    tree = m_grid.FindColumnControlTree(RowOf(id), col);
            }
            if (tree == nullptr)
                continue;
            // GetEndRow is exclusive, as the loops below use it.
            t.rids.assign(m_rows.begin() + tree->GetStartRow(), m_rows.begin() + tree->GetEndRow());
            for (int r = tree->GetStartRow(); r < tree->GetEndRow(); ++r)
                m_levels[m_rows[static_cast<size_t>(r)]] = tree->GetLevel(r);
        }
    }

    // --- the steps ------------------------------------------------------------------------
    void Log(const std::string& what) { m_log += "  " + what + "\n"; }

    // rows and cols are snapshots taken before the change, and every choice in a case is drawn
    // from them.
    void Step()
    {
        const int rows = Rows();
        const int cols = Cols();
        m_checkParents = false;
        // Cases 0 to 22, with 23 going to default. Deletes, sorts and merges take two slots each,
        // so they are chosen twice as often.
        switch (m_src.Pick(24)) {
        case 0: {
            // An index from 1 to rows; rows itself appends at the end. The model follows only when
            // the grid reports the row at the requested index.
            const int at = 1 + m_src.Pick(rows);
            Log("InsertRow at " + std::to_string(at));
            if (m_grid.InsertRow("", at) == at)
                InsertIds(true, at, 1);
            break;
        }
        case 1: {
            const int row = m_src.Pick(rows + 1);
            const int count = 1 + m_src.Pick(3);
            const bool after = m_src.Pick(2) != 0;
            Log("InsertRows(" + std::to_string(row) + "," + std::to_string(count) + "," + std::to_string(after) + ")");
            if (m_grid.InsertRows(row, count, after ? TRUE : FALSE))
                InsertIds(true, row >= rows ? rows : (after ? row + 1 : row), count);
            break;
        }
        case 2:
        case 3: {
            // Sheets of five rows or fewer are not shrunk by this case.
            if (rows <= 5)
                break;
            const int row = 1 + m_src.Pick(rows - 1);
            // One row, or 1 to 3 rows clipped to the sheet's end. For example, with 8 rows and row
            // 7, the count becomes 1.
            const int count = m_src.Pick(2) == 0 ? 1 : std::min(1 + m_src.Pick(3), rows - row);
            Log((count == 1 ? "DeleteRow " : "DeleteRows ") + Where(row, count));
            // DeleteRow reports success as a BOOL; DeleteRows reports how many rows it removed,
            // which must equal count.
            const bool done = count == 1 ? m_grid.DeleteRow(row) != FALSE : m_grid.DeleteRows(row, count) == count;
            if (done)
                DeleteIds(true, row, count);
            break;
        }
        case 4: {
            const int at = 1 + m_src.Pick(cols);
            Log("InsertColumn at " + std::to_string(at));
            if (m_grid.InsertColumn("", 0, at) == at)
                InsertIds(false, at, 1);
            break;
        }
        case 5: {
            const int col = 1 + m_src.Pick(cols);
            const int count = 1 + m_src.Pick(2);
            const bool right = m_src.Pick(2) != 0;
            Log("InsertColumns(" + std::to_string(col) + "," + std::to_string(count) + "," + std::to_string(right) + ")");
            if (m_grid.InsertColumns(col, count, right ? TRUE : FALSE))
                InsertIds(false, col >= cols ? cols : (right ? col + 1 : col), count);
            break;
        }
        case 6: {
            if (cols <= 4)
                break;
            const int col = 1 + m_src.Pick(cols - 1);
            // One column, or two clipped to the sheet's end.
            const int count = m_src.Pick(2) == 0 ? 1 : std::min(2, cols - col);
            Log((count == 1 ? "DeleteColumn " : "DeleteColumns ") + Where(col, count));
            const bool done = count == 1 ? m_grid.DeleteColumn(col) != FALSE : m_grid.DeleteColumns(col, count) == count;
            if (done)
                DeleteIds(false, col, count);
            break;
        }
        case 7:
        case 8: {
            const int col = 1 + m_src.Pick(cols - 1);
            const bool ascending = m_src.Pick(2) != 0;
            bool numeric = false;
            // A registered sort type decides between text and number; otherwise row 1's cell does.
            const int type = m_grid.FindColumnSortType(col);
            if (type >= 0) {
                numeric = m_grid.GetColumnSortTypes()[static_cast<size_t>(type)].bNumeric != FALSE;
            } else {
                CGridCellBase* first = m_grid.GetCell(1, col);
                numeric = first != nullptr && first->IsNumber();
            }
            CGridCtrl::GridCompareFunc compare = numeric ? CGridCtrl::CompareCellsNumeric : CGridCtrl::CompareCellsText;
            // Covers rows 1 to rows-1: the fixed row 0 never moves, so ApplyOrder starts at 1.
            const std::vector<int> order = SortPermutation(compare, col, ascending, 1, rows - 1);
            Log("SortColumn(" + std::to_string(col) + "," + std::to_string(ascending) + ")");
            if (m_grid.SortColumn(col, ascending ? TRUE : FALSE))
                ApplyOrder(1, order);
            break;
        }
        case 9: {
            const int col = 1 + m_src.Pick(cols - 1);
            const int low = 1 + m_src.Pick(rows - 1);
            // high lies from low+1 to low+5, clipped to the last row.
            const int high = std::min(rows - 1, low + 1 + m_src.Pick(5));
            const bool ascending = m_src.Pick(2) != 0;
            const bool numeric = m_src.Pick(2) != 0;
            CGridCtrl::GridCompareFunc compare = numeric ? CGridCtrl::CompareCellsNumeric : CGridCtrl::CompareCellsText;
            // The choices are drawn before this skip, so a skipped step uses the same number of
            // choices as one that runs.
            if (low >= high)
                break;
            const std::vector<int> order = SortPermutation(compare, col, ascending, low, high);
            Log("SortRowRange(" + std::string(numeric ? "numeric," : "text,") + std::to_string(col) + "," +
                std::to_string(ascending) + "," + std::to_string(low) + "," + std::to_string(high) + ")");
            if (m_grid.SortRowRange(compare, col, ascending ? TRUE : FALSE, 0, low, high))
                ApplyOrder(low, order);
            break;
        }
        case 10: {
            const int from = 1 + m_src.Pick(rows - 1);
            const int to = 1 + m_src.Pick(rows - 1);
            Log("MoveRow(" + std::to_string(from) + "," + std::to_string(to) + ")");
            // A row that stays in its tree takes its level along, or the
            // move is refused when the levels would not form an outline.
            Tree* keeping = from != to ? TreeKeepingMove(from, to) : nullptr;
            // Outline validity is judged only for moves that keep the row inside its tree; other
            // moves leave the model to take the grid's trees afterwards.
            const bool outline = keeping == nullptr || MovedLevelsFormOutline(*keeping, from, to);
            // True when the source row, the target row, or the row the moved row lands above
            // belongs to a tree, that is, whenever the move may reshape a tree.
            const bool inTree = TreeAtRow(m_rows[static_cast<size_t>(from)]) != nullptr ||
                                TreeAtRow(m_rows[static_cast<size_t>(to)]) != nullptr ||
                                (to + 1 < rows && TreeAtRow(m_rows[static_cast<size_t>(to + 1)]) != nullptr);
            // Taken before the move, while RowOf still sees the old order.
            const int start = keeping != nullptr ? RowOf(keeping->rids.front()) : -1;
            if (m_grid.MoveRow(from, to)) {
                // The grid accepted a move the model expected it to refuse; the message is kept
                // for the next Check, which reports it first.
                if (!outline)
                    m_stepBroken = "a row move that breaks its tree's outline was carried out";
                MoveId(true, from, to);
                if (keeping != nullptr) {
                    // The tree keeps its positions; its rows are re-read from them, and the moved
                    // row keeps its level because m_levels is keyed by id.
                    keeping->rids.assign(m_rows.begin() + start,
                                         m_rows.begin() + start + static_cast<int>(keeping->rids.size()));
                } else if (inTree) {
                    ResyncTrees();
                    // The moved row's cells are copies of what it held.
                    const int at = from < to ? to : to + 1;
                    for (int c = 1; c < cols; ++c) {
                        const Cell cell(m_rows[static_cast<size_t>(at)], m_cols[static_cast<size_t>(c)]);
                        const std::string text = TextAt(at, c);
                        // Formula cells are left out; for the others, the model adopts the texts
                        // the grid shows in the moved row.
                        if (!IsFormulaCell(cell))
                            text.empty() ? static_cast<void>(m_texts.erase(cell)) : static_cast<void>(m_texts[cell] = text);
                    }
                }
            }
            break;
        }
        case 11: {
            const int from = 1 + m_src.Pick(cols - 1);
            const int to = 1 + m_src.Pick(cols - 1);
            Log("MoveColumn(" + std::to_string(from) + "," + std::to_string(to) + ")");
            // Columns carry no tree levels or body run, so following the id is enough.
            if (m_grid.MoveColumn(from, to))
                MoveId(false, from, to);
            break;
        }
        case 12:
        case 13:
            Merge();
            break;
        case 14:
            Unmerge();
            break;
        case 15:
            Hide();
            break;
        case 16: {
            // The new count lies from rows-3 to rows+3, but never below 6.
            const int count = std::max(6, rows + m_src.Pick(7) - 3);
            Log("SetRowCount(" + std::to_string(count) + ")");
            if (m_grid.SetRowCount(count)) {
                // Growth appends ids at the end and shrinking deletes the trailing ones, so the
                // blocks, trees and fields on those lines are handled as for any insert or delete.
                if (count > rows)
                    InsertIds(true, rows, count - rows);
                else if (count < rows)
                    DeleteIds(true, count, rows - count);
            }
            break;
        }
        case 17: {
            // The new count lies from cols-2 to cols+2, but never below 5.
            const int count = std::max(5, cols + m_src.Pick(5) - 2);
            Log("SetColumnCount(" + std::to_string(count) + ")");
            if (m_grid.SetColumnCount(count)) {
                if (count > cols)
                    InsertIds(false, cols, count - cols);
                else if (count < cols)
                    DeleteIds(false, count, cols - count);
            }
            break;
        }
        case 18:
            AddTree();
            break;
        case 19:
            Fold();
            break;
        case 20:
            DeleteTree();
            break;
        case 21:
            AddField();
            break;
        case 22:
            SetFormula();
            break;
        default:
            AddId();
            break;
        }
        // Runs after every step, whether it succeeded or not, so blocks and the body are
        // re-spanned before Check.
        Normalise();
    }

    // The tree that holds row `from` and in which a move onto `to` lands:
    // the row goes in after `to`, and an insertion at the tree's first row
    // or after its last lands outside it.
    Tree* TreeKeepingMove(int from, int to)
    {
        for (Tree& t : m_trees) {
            const int start = RowOf(t.rids.front());
            const int end = start + static_cast<int>(t.rids.size());
            // The landing spot is above to+1, so to+1 must lie strictly inside the tree. For
            // example, for a tree on rows 4..7, to = 3 lands outside and to = 6 lands inside.
            if (from >= start && from < end && to + 1 > start && to + 1 < end)
                return &t;
        }
        return nullptr;
    }
    // Replays the move on the tree's list of levels and tests whether the result is an outline:
    // first level 1, no level below 1, and no step down of more than one level.
    bool MovedLevelsFormOutline(const Tree& t, int from, int to)
    {
        const int start = RowOf(t.rids.front());
        std::vector<int> levels;
        for (int id : t.rids)
            levels.push_back(m_levels[id]);
        const int level = levels[static_cast<size_t>(from - start)];
        levels.erase(levels.begin() + (from - start));
        // The insertion index is computed after the erase, as in MoveId. For example, levels
        // 1,2,2,3 on rows 4..7 with row 7 moved to 4 give 1,3,2,2, which is refused because 3 >
        // 1+1.
        levels.insert(levels.begin() + ((from < to ? to : to + 1) - start), level);
        int previous = 0;
        for (int l : levels) {
            if (l < 1 || l > previous + 1)
                return false;
            previous = l;
        }
        return true;
    }

    void MoveId(bool bRows, int from, int to)
    {
        std::vector<int>& ids = bRows ? m_rows : m_cols;
        const int id = ids[static_cast<size_t>(from)];
        ids.erase(ids.begin() + from);
        // For example, from 3 to 7 erases at 3 and inserts at 7, while from 7 to 3 inserts at 4.
        ids.insert(ids.begin() + (from < to ? to : to + 1), id);
        // The body's rows are a run: a row moved away leaves it, one moved
        // into it joins it.
        if (bRows) {
            // A row moved away leaves the body run; Normalise, run at the end of the step,
            // re-spans the run, so a row moved into it joins.
            const int at = IndexOf(m_bodyRows, id);
            if (at >= 0)
                m_bodyRows.erase(m_bodyRows.begin() + at);
        }
    }

    void Merge()
    {
        const int rows = Rows();
        const int cols = Cols();
        const int r1 = 1 + m_src.Pick(rows - 1);
        const int c1 = 1 + m_src.Pick(cols - 1);
        // Blocks span up to three rows and up to two columns, clipped to the sheet.
        const int r2 = std::min(rows - 1, r1 + m_src.Pick(3));
        const int c2 = std::min(cols - 1, c1 + m_src.Pick(2));
        if (r1 == r2 && c1 == c2)
            return;
        // Any cell that is not plain cancels the merge before the grid is touched, so blocks never
        // overlap one another, trees or formulas.
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (!IsPlain(Cell(m_rows[static_cast<size_t>(r)], m_cols[static_cast<size_t>(c)])))
                    return;
        Log("MergeCells" + Where(r1, c1) + Where(r2, c2));
        m_grid.MergeCells(r1, c1, r2, c2);
        Block b;
        b.rids.assign(m_rows.begin() + r1, m_rows.begin() + r2 + 1);
        b.cids.assign(m_cols.begin() + c1, m_cols.begin() + c2 + 1);
        m_blocks.push_back(b);
    }

    void Unmerge()
    {
        if (m_blocks.empty())
            return;
        const size_t i = static_cast<size_t>(m_src.Pick(static_cast<int>(m_blocks.size())));
        // A copy, since the entry is erased below while the loops still read it.
        const Block b = m_blocks[i];
        const int r1 = RowOf(b.rids.front());
        const int c1 = ColOf(b.cids.front());
        const int r2 = RowOf(b.rids.back());
        const int c2 = ColOf(b.cids.back());
        Log("UnMergeCells" + Where(r1, c1) + Where(r2, c2));
        m_grid.UnMergeCells(r1, c1, r2, c2);
        // After unmerging, only the owner is expected to keep a text; the other cells of the block
        // are expected to be empty.
        for (int rid : b.rids)
            for (int cid : b.cids)
                if (!(rid == b.rids.front() && cid == b.cids.front()))
                    m_texts.erase(Cell(rid, cid));
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void Hide()
    {
        const bool bRows = m_src.Pick(2) != 0;
        const int line = 1 + m_src.Pick((bRows ? Rows() : Cols()) - 1);
        const int id = bRows ? m_rows[static_cast<size_t>(line)] : m_cols[static_cast<size_t>(line)];
        if (bRows && TreeAtRow(id) != nullptr)
            return;                                   // trees fold their own rows
        std::set<int>& hidden = bRows ? m_hiddenRows : m_hiddenCols;
        // Toggles: hides a visible line and shows a hidden one.
        const bool hide = hidden.count(id) == 0;
        // Logs the line and 1 for hide or 0 for show.
        Log(std::string(bRows ? "SetRowHide" : "SetColumnHide") + Where(line, hide));
        const BOOL done = bRows ? m_grid.SetRowHide(line, hide ? TRUE : FALSE)
                                : m_grid.SetColumnHide(line, hide ? TRUE : FALSE);
        // The model changes only when the grid reports success.
        if (done) {
            if (hide)
                hidden.insert(id);
            else
                hidden.erase(id);
        }
    }

    void AddTree()
    {
        const int rows = Rows();
        const int row = 1 + m_src.Pick(rows - 1);
        const int col = 1 + m_src.Pick(Cols() - 1);
        // Each shape lists one level per row, separated by commas; count is the number of commas
        // plus one, so "1,2,3,2,2" needs five rows.
        const char* const shapes[] = {"1,2,2,3", "1,2,3,2,2", "1,2", "1,2,2,2"};
        std::string levels = shapes[m_src.Pick(4)];
        const int count = static_cast<int>(std::count(levels.begin(), levels.end(), ',')) + 1;
        // The rows row..row+count-1 must fit inside the sheet.
        if (row + count > rows)
            return;
        for (int r = row; r < row + count; ++r) {
            const Cell cell(m_rows[static_cast<size_t>(r)], m_cols[static_cast<size_t>(col)]);
            // Every row must be plain in that column, outside any tree, and not hidden by Hide,
            // whose sets would otherwise clash with the tree's folding.
            if (!IsPlain(cell) || TreeAtRow(cell.first) != nullptr || m_hiddenRows.count(cell.first) != 0)
                return;
        }
        Log("tree " + levels + " at" + Where(row, col));
        CTreeColumn* tree = m_grid.AddTree(row, col);
        if (tree == nullptr)
            return;
        // The level list is handed to the grid's tree as a treerow attribute.
        tree->SetControl(("<control treerow = \"" + levels + "\" ></control>").c_str());
        Tree t;
        t.cid = m_cols[static_cast<size_t>(col)];
        // The model takes the extent and levels the grid reports, not row..row+count; CheckTrees
        // later holds them to the outline rules.
        t.rids.assign(m_rows.begin() + tree->GetStartRow(), m_rows.begin() + tree->GetEndRow());
        for (int r = tree->GetStartRow(); r < tree->GetEndRow(); ++r)
            m_levels[m_rows[static_cast<size_t>(r)]] = tree->GetLevel(r);
        m_trees.push_back(t);
    }

    void Fold()
    {
        if (m_trees.empty())
            return;
        // Picks a tree, then one of its rows.
        const Tree& t = m_trees[static_cast<size_t>(m_src.Pick(static_cast<int>(m_trees.size())))];
        const int row = RowOf(t.rids[static_cast<size_t>(m_src.Pick(static_cast<int>(t.rids.size())))]);
        CTreeColumn* tree = m_grid.FindColumnControlTree(row, ColOf(t.cid));
        if (tree == nullptr)
            return;
        const int how = m_src.Pick(3);
        Log(std::string(how == 0 ? "Collapse" : how == 1 ? "Expand" : "ExpandSubtree") + " " + std::to_string(row));
        if (how == 0)
            tree->Collapse(row);
        else if (how == 1)
            tree->Expand(row);
        else
            tree->ExpandSubtree(row);
        // The model records nothing for a fold: folding must leave every checked property as it
        // was.
        tree->ApplyRowVisibility();
    }

    void DeleteTree()
    {
        if (m_trees.empty())
            return;
        const size_t i = static_cast<size_t>(m_src.Pick(static_cast<int>(m_trees.size())));
        // A copy, since the entry is erased before the loop reads its rows.
        const Tree t = m_trees[i];
        const int row = RowOf(t.rids.front());
        const int col = ColOf(t.cid);
        Log("DeleteColumnControlTree" + Where(row, col));
        if (!m_grid.DeleteColumnControlTree(row, col))
            return;
        m_trees.erase(m_trees.begin() + static_cast<std::ptrdiff_t>(i));
        // Once the tree is gone, its column cells are ordinary cells that CheckTexts compares, so
        // the model adopts whatever text the grid left in them.
        for (int rid : t.rids) {
            const int r = RowOf(rid);
            const std::string text = TextAt(r, col);
            if (text.empty())
                m_texts.erase(Cell(rid, t.cid));
            else
                m_texts[Cell(rid, t.cid)] = text;
        }
    }

    void AddField()
    {
        const int r = 1 + m_src.Pick(Rows() - 1);
        const int c = 1 + m_src.Pick(Cols() - 1);
        CBindInfo* head = m_grid.GetBindList().GetBind("head");
        // Without the header bind, nothing is added.
        if (head == nullptr)
            return;
        Field f;
        f.name = "f" + std::to_string(m_nextId++);
        f.at = Cell(m_rows[static_cast<size_t>(r)], m_cols[static_cast<size_t>(c)]);
        CBindFieldInfo info;
        info.SetFieldName(f.name.c_str());
        // The grid stores positions while the model stores ids, so CheckBinds can tell whether the
        // grid moved the field with its cell.
        info.nRow = r;
        info.nCol = c;
        head->GetFieldList().AddField(info);
        Log("field " + f.name + " at" + Where(r, c));
        m_fields.push_back(f);
    }

    void SetFormula()
    {
        const int rows = Rows();
        const int cols = Cols();
        // One choice per statement: every compiler takes them in this order.
        const int atRow = 1 + m_src.Pick(rows - 1);
        const int atCol = 1 + m_src.Pick(cols - 1);
        const int refRow = 1 + m_src.Pick(rows - 1);
        const int refCol = 1 + m_src.Pick(cols - 1);
        const Cell at(m_rows[static_cast<size_t>(atRow)], m_cols[static_cast<size_t>(atCol)]);
        const Cell ref(m_rows[static_cast<size_t>(refRow)], m_cols[static_cast<size_t>(refCol)]);
        // Refuses self-references and cells that are not plain, and forbids pointing at another
        // formula, so references never chain.
        if (at == ref || !IsPlain(at) || IsFormulaCell(ref))
            return;
        const int r = RowOf(at.first);
        const int c = ColOf(at.second);
        // For example, a reference at row 3, column 2 gives "=B3+0".
        const std::string text = "=" + Name(RowOf(ref.first), ColOf(ref.second)) + "+0";
        Log("SetCellFormula" + Where(r, c) + " " + text);
        // The formula counts only when the grid accepted it and shows back exactly the same text.
        if (!m_grid.SetCellFormula(r, c, text.c_str()) || m_grid.GetCellFormula(r, c).Str() != text)
            return;
        // The cell's earlier text leaves the model, because CheckTexts skips formula cells from
        // now on.
        m_texts.erase(at);
        m_formulas.push_back({at, ref});
    }

    void AddId()
    {
        const int r = 1 + m_src.Pick(Rows() - 1);
        const int c = 1 + m_src.Pick(Cols() - 1);
        // Names come from the shared counter, so a name is never reused.
        const std::string name = "n_" + std::to_string(m_nextId++);
        Log("SetCellId" + Where(r, c) + " " + name);
        if (m_grid.SetCellId(r, c, name.c_str())) {
            const Cell cell(m_rows[static_cast<size_t>(r)], m_cols[static_cast<size_t>(c)]);
            // The cell's older names are dropped from the model and so are no longer checked.
            for (auto it = m_ids.begin(); it != m_ids.end();) {
                if (it->second == cell)
                    it = m_ids.erase(it);     // a cell has one name
                else
                    ++it;
            }
            m_ids[name] = cell;
        }
    }

    // --- the invariants -----------------------------------------------------------------
    std::string Check()
    {
        // A failure seen during the step is reported once: swap clears m_stepBroken.
        if (!m_stepBroken.empty()) {
            std::string broken;
            broken.swap(m_stepBroken);
            return broken;
        }
        CGridCtrl& g = m_grid;
        // Sizes are compared first, because the later checks index the grid by the model's
        // positions.
        if (g.GetRowCount() != Rows() || g.GetColumnCount() != Cols())
            return "the sheet has " + std::to_string(g.GetRowCount()) + "x" + std::to_string(g.GetColumnCount()) +
                   ", the model " + std::to_string(Rows()) + "x" + std::to_string(Cols());
        std::string broken;
        // Stops at the first failing check; CheckReopen runs only when every other check passes.
        if (!(broken = CheckTrees()).empty() || !(broken = CheckBlocks()).empty() ||
            !(broken = CheckTexts()).empty() || !(broken = CheckFormulas()).empty() ||
            !(broken = CheckBinds()).empty() || !(broken = CheckIds()).empty() || !(broken = CheckHidden()).empty() ||
            !(broken = CheckReopen()).empty())
            return broken;
        return std::string();
    }

    // Save, open into a new sheet, save again: the same bytes.
    std::string CheckReopen()
    {
        std::vector<BYTE> saved;
        if (!SaveTemplateBytes(m_grid, "", saved))
            return "the sheet does not save";
        CGridCtrl back;
        const int opened = OpenTemplateBytes(back, saved.data(), saved.size(), "");
        // Anything but 1 counts as failure, and the result code is reported.
        if (opened != 1)
            return "the saved sheet does not open (" + std::to_string(opened) + ")";
        std::vector<BYTE> again;
        if (!SaveTemplateBytes(back, "", again))
            return "the reopened sheet does not save";
        if (again == saved)
            return std::string();
        // at ends at the first differing byte, or at the end of the shorter buffer when one is a
        // prefix of the other.
        size_t at = 0;
        while (at < saved.size() && at < again.size() && saved[at] == again[at])
            ++at;
        std::string context;
        for (const std::vector<BYTE>* bytes : {&saved, &again}) {
            context += "\n ";
            // Shows up to 24 bytes on each side of the difference for both buffers, with '|' after
            // the last byte that matched. For example, at = 30 shows bytes 6 to 53.
            for (size_t i = at >= 24 ? at - 24 : 0; i < at + 24 && i < bytes->size(); ++i) {
                static const char kHex[] = "0123456789abcdef";
                context += kHex[(*bytes)[i] >> 4];
                context += kHex[(*bytes)[i] & 15];
                context += i + 1 == at ? '|' : ' ';
            }
        }
        return "save, open and save differ from byte " + std::to_string(at) + " of " + std::to_string(saved.size()) +
               " / " + std::to_string(again.size()) + ":" + context;
    }

    std::string CheckTexts()
    {
        for (int r = 1; r < Rows(); ++r) {
            for (int c = 1; c < Cols(); ++c) {
                const Cell cell(m_rows[static_cast<size_t>(r)], m_cols[static_cast<size_t>(c)]);
                // Formula cells and tree cells hold content the model does not track as text, so
                // they are skipped.
                if (IsFormulaCell(cell) || IsTreeCell(cell))
                    continue;
                auto it = m_texts.find(cell);
                // A cell with no entry in the model must be empty.
                const std::string expected = it != m_texts.end() ? it->second : "";
                const std::string actual = TextAt(r, c);
                if (actual != expected)
                    return "text at" + Where(r, c) + " is \"" + actual + "\", expected \"" + expected + "\"";
            }
        }
        return std::string();
    }

    std::string CheckBlocks()
    {
        int cells = 0;
        std::set<std::pair<int, int>> owners;
        for (const Block& b : m_blocks) {
            const int r1 = RowOf(b.rids.front());
            const int c1 = ColOf(b.cids.front());
            // The block's current range, from its first and last ids.
            const CGridCellRange range(r1, c1, RowOf(b.rids.back()), ColOf(b.cids.back()));
            owners.insert(std::make_pair(r1, c1));
            for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r) {
                for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c) {
                    CGridCellBase* cell = m_grid.GetCell(r, c);
                    const bool owner = r == r1 && c == c1;
                    // Every cell of the block must carry the whole range and the owner's position,
                    // and only the top-left cell may call itself the owner.
                    if (cell == nullptr || !(cell->GetMergeRange() == range) ||
                        !(cell->GetMergeOwner() == CGridCellPos(r1, c1)) || (cell->IsMergeOwnerCell() != FALSE) != owner)
                        return "block" + Where(r1, c1) + Where(range.GetMaxRow(), range.GetMaxCol()) +
                               " wrong at" + Where(r, c);
                    ++cells;
                }
            }
        }
        // Counts every cell in the sheet, fixed ones included, that claims a merge range. It must
        // equal the number of cells inside model blocks, so no cell outside a block claims one.
        int merged = 0;
        for (int r = 0; r < Rows(); ++r)
            for (int c = 0; c < Cols(); ++c)
                if (m_grid.GetCell(r, c) != nullptr && m_grid.GetCell(r, c)->GetMergeRange().IsValid())
                    ++merged;
        if (merged != cells)
            return std::to_string(merged) + " cells claim a block, the blocks have " + std::to_string(cells);
        std::set<std::pair<int, int>> listed;
        // The grid's owner list is compared as a set, so it must name exactly the model's owners.
        for (const CGridCellPos& pos : m_grid.GetMergeOwners())
            listed.insert(std::make_pair(pos.row, pos.col));
        if (listed != owners)
            return "the owner list has " + std::to_string(listed.size()) + " entries for " +
                   std::to_string(owners.size()) + " blocks";
        return std::string();
    }

    std::string CheckTrees()
    {
        if (m_grid.GetTreeCount() != static_cast<int>(m_trees.size()))
            return std::to_string(m_grid.GetTreeCount()) + " trees, the model " + std::to_string(m_trees.size());
        // Parents after the change, computed from the model's levels, for comparison with
        // m_parentsBefore.
        const std::map<int, int> parents = TreeParents();
        for (const Tree& t : m_trees) {
            const int start = RowOf(t.rids.front());
            const int col = ColOf(t.cid);
            CTreeColumn* tree = m_grid.FindColumnControlTree(start, col);
            // The grid's tree must start at the model's first row and have as many rows as the
            // model.
            if (tree == nullptr || tree->GetStartRow() != start ||
                tree->GetRowCount() != static_cast<int>(t.rids.size()))
                return "tree" + Where(start, col) + " is not where its rows are";
            if (tree->GetEndRow() > Rows())
                return "tree" + Where(start, col) + " reaches past the sheet";
            int previous = 0;
            for (size_t i = 0; i < t.rids.size(); ++i) {
                const int row = start + static_cast<int>(i);
                const int level = tree->GetLevel(row);
                // A level may rise by at most one from the row above; the first row must be at
                // level 1.
                if (level < 1 || level > previous + 1 || (i == 0 && level != 1))
                    return "tree" + Where(start, col) + " has level " + std::to_string(level) + " at row " +
                           std::to_string(row);
                previous = level;
                if (level != m_levels[t.rids[i]])
                    return "row " + std::to_string(row) + " of tree" + Where(start, col) + " has level " +
                           std::to_string(level) + ", its row had " + std::to_string(m_levels[t.rids[i]]);
                CGridCellBase* cell = m_grid.GetCell(row, col);
                if (cell == nullptr || !cell->IsKindOf(RUNTIME_CLASS(CGridTreeCellBase)))
                    return "cell" + Where(row, col) + " of a tree is no tree cell";
                if (m_checkParents) {
                    auto before = m_parentsBefore.find(t.rids[i]);
                    // Only rows recorded before the sort are compared; each must keep its parent
                    // id.
                    if (before != m_parentsBefore.end() && before->second != parents.at(t.rids[i]))
                        return "a sort moved row " + std::to_string(row) + " under another parent";
                }
            }
        }
        return std::string();
    }

    std::string CheckFormulas()
    {
        for (const Formula& f : m_formulas) {
            // A formula whose own cell was deleted is no longer checked.
            if (!Alive(f.at))
                continue;
            const int r = RowOf(f.at.first);
            const int c = ColOf(f.at.second);
            // The expected name follows the reference's current position; for example, "=B3+0"
            // becomes "=C3+0" after a column is inserted before B. A deleted reference expects the
            // invalid-reference message in place of the name.
            const std::string expected = Alive(f.ref) ? "=" + Name(RowOf(f.ref.first), ColOf(f.ref.second)) + "+0"
                                                      : std::string("=") + FORMULA_MSG_INVALID_REFERENCE + "+0";
            const std::string actual = m_grid.GetCellFormula(r, c).Str();
            if (actual != expected)
                return "formula at" + Where(r, c) + " is \"" + actual + "\", expected \"" + expected + "\"";
        }
        return std::string();
    }

    std::string CheckBinds()
    {
        CBindInfo* head = m_grid.GetBindList().GetBind("head");
        CBindInfo* body = m_grid.GetBindList().GetBind("body");
        if (head == nullptr || body == nullptr)
            return "a bind is gone";
        const CBindFieldInfoList& list = head->GetFieldList();
        // Fields are compared by index, so the grid must keep them in the order they were added,
        // with deleted ones removed.
        if (list.GetCount() != static_cast<int>(m_fields.size()))
            return "the header bind has " + std::to_string(list.GetCount()) + " fields, the model " +
                   std::to_string(m_fields.size());
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBindFieldInfo* info = list.GetFieldPtr(i);
            const Field& f = m_fields[static_cast<size_t>(i)];
            if (std::string(info->strFieldName) != f.name || info->nRow != RowOf(f.at.first) ||
                info->nCol != ColOf(f.at.second))
                return "field " + f.name + " names" + Where(info->nRow, info->nCol) + ", its cell is at" +
                       Where(RowOf(f.at.first), ColOf(f.at.second));
            // Also catches a field left on a position past the sheet's end.
            if (info->nRow >= Rows() || info->nCol >= Cols())
                return "field " + f.name + " lies outside the sheet";
        }
        const CBindFieldInfoList& bodyFields = body->GetFieldList();
        // The body has one field while its column stands, and that field must sit at the column's
        // current position.
        if (bodyFields.GetCount() != (m_bodyField >= 0 ? 1 : 0) ||
            (m_bodyField >= 0 && bodyFields.GetFieldPtr(0)->nCol != ColOf(m_bodyField)))
            return "the body's field does not follow its column";
        const int count = static_cast<int>(m_bodyRows.size());
        // The fill count must equal the body rows the model kept; Normalise clears them when none
        // survive.
        if (body->GetFillCount() != count)
            return "the body's fill covers " + std::to_string(body->GetFillCount()) + " rows, its rows are " +
                   std::to_string(count);
        if (count > 0 && body->nFillStartRow != RowOf(m_bodyRows.front()))
            return "the body starts at row " + std::to_string(body->nFillStartRow) + ", its rows at " +
                   std::to_string(RowOf(m_bodyRows.front()));
        if (count > 0 && body->nFillStartRow + count > Rows())
            return "the body reaches past the sheet";
        return std::string();
    }

    std::string CheckIds()
    {
        for (const auto& entry : m_ids) {
            int r = -1;
            int c = -1;
            // r and c stay -1 when the name does not resolve, and are logged as (-1,-1).
            const BOOL found = m_grid.FindCellById(entry.first.c_str(), r, c);
            // A name whose cell was deleted must no longer resolve.
            if (!Alive(entry.second)) {
                if (found)
                    return "id " + entry.first + " of a deleted cell still resolves";
                continue;
            }
            if (!found || r != RowOf(entry.second.first) || c != ColOf(entry.second.second))
                return "id " + entry.first + " resolves to" + Where(r, c) + ", its cell is at" +
                       Where(RowOf(entry.second.first), ColOf(entry.second.second));
        }
        std::set<std::string> names;
        // Every cell, fixed ones included: a name may appear only once in the whole sheet.
        for (int r = 0; r < Rows(); ++r) {
            for (int c = 0; c < Cols(); ++c) {
                const std::string name = m_grid.GetCellId(r, c).Str();
                if (!name.empty() && !names.insert(name).second)
                    return "id " + name + " names two cells";
            }
        }
        return std::string();
    }

    std::string CheckHidden()
    {
        // Only the lines the model hid are checked; folded tree rows may be hidden without being
        // in these sets.
        for (int id : m_hiddenRows)
            if (RowOf(id) >= 0 && !m_grid.IsRowHide(RowOf(id)))
                return "hidden row " + std::to_string(RowOf(id)) + " shows";
        for (int id : m_hiddenCols)
            if (ColOf(id) >= 0 && !m_grid.IsColumnHide(ColOf(id)))
                return "hidden column " + std::to_string(ColOf(id)) + " shows";
        return std::string();
    }

    // Borrowed; it must outlive the model.
    Source& m_src;
    CGridCtrl m_grid;
    // The id of each sheet row, indexed by position, including the fixed row 0.
    std::vector<int> m_rows;
    std::vector<int> m_cols;
    // Shared by row ids, column ids, field names and cell-id names, so all of them are unique.
    int m_nextId = 1;
    // Expected texts, keyed by logical cell; a cell with no entry is expected to be empty.
    std::map<Cell, std::string> m_texts;
    std::vector<Block> m_blocks;
    std::vector<Formula> m_formulas;
    std::vector<Field> m_fields;
    std::vector<Tree> m_trees;
    std::map<int, int> m_levels;          // tree rows' levels, by row id
    // Filled by ApplyOrder and read by CheckTrees only while m_checkParents is set.
    std::map<int, int> m_parentsBefore;
    bool m_checkParents = false;
    // A contiguous run of row ids, kept by MoveId and Normalise.
    std::vector<int> m_bodyRows;
    // The body field's column id, or -1 once that column is gone.
    int m_bodyField = -1;
    // Each cell name and the cell it should resolve to; a cell holds at most one name.
    std::map<std::string, Cell> m_ids;
    // Ids of the lines Hide hid, so the hidden state follows a line when it moves.
    std::set<int> m_hiddenRows;
    std::set<int> m_hiddenCols;
    // One line per step, indented; returned with the first failure.
    std::string m_log;
    std::string m_stepBroken;             // what a step saw break, reported by the next check
};

}  // namespace structuremodel
