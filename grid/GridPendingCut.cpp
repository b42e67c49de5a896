/*
 * Holds the one cut the whole process waits on: a record and its mutex, both function-local
 * statics made on first use. Remember replaces the record. FollowLines feeds only the cutting
 * grid's line changes into the block. Find matches pasted bytes against the stored stream.
 * Whenever the block stops following, the whole record is cleared, so no half-kept cut remains.
 */
#include "grid/GridPendingCut.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

struct PendingCut {
    const CGridCtrl* pOwner = nullptr;
    CGridMovedBlock block;
    std::vector<BYTE> stream;
};

std::mutex& CutLock()
{
    static std::mutex lock;
    return lock;
}

PendingCut& Waiting()
{
    static PendingCut cut;
    return cut;
}

void Clear(PendingCut& cut)
{
    cut.pOwner = nullptr;
    cut.block = CGridMovedBlock();
    // Swapping with an empty vector gives back the stream's memory, not just its length.
    std::vector<BYTE>().swap(cut.stream);
}

}  // namespace

namespace gridcut {

void Remember(const CGridCtrl* pOwner, const CGridCellRange& block, std::vector<BYTE> stream)
{
    std::lock_guard<std::mutex> hold(CutLock());
    PendingCut& cut = Waiting();
    // The old cut ends before the new one is checked, so a refused cut still ends the previous
    // one.
    Clear(cut);
    CGridMovedBlock moved(block);
    if (pOwner == nullptr || moved.IsEmpty() || stream.empty())
        return;
    cut.pOwner = pOwner;
    cut.block = std::move(moved);
    cut.stream = std::move(stream);
}

void Forget()
{
    std::lock_guard<std::mutex> hold(CutLock());
    Clear(Waiting());
}

void ForgetOwnedBy(const CGridCtrl* pOwner)
{
    std::lock_guard<std::mutex> hold(CutLock());
    if (Waiting().pOwner == pOwner)
        Clear(Waiting());
}

void FollowLines(const CGridCtrl* pOwner, FormulaAxis axis, int nAt, int nCount, BOOL bInsert)
{
    std::lock_guard<std::mutex> hold(CutLock());
    PendingCut& cut = Waiting();
    if (cut.pOwner == nullptr || cut.pOwner != pOwner)
        return;
    // The block has already emptied itself; clearing owner and stream as well makes Find refuse
    // the old bytes.
    if (!cut.block.FollowLines(axis, nAt, nCount, bInsert))
        Clear(cut);
}

BOOL Find(const std::vector<BYTE>& bytes, const CGridCtrl* pPaster, CGridMovedBlock* pBlock, bool* pbSameGrid)
{
    std::lock_guard<std::mutex> hold(CutLock());
    const PendingCut& cut = Waiting();
    // The clipboard block may be longer than the stream: 100 stored bytes match 104 pasted ones
    // whose first 100 are equal.
    if (cut.pOwner == nullptr || cut.stream.empty() || bytes.size() < cut.stream.size() ||
        !std::equal(cut.stream.begin(), cut.stream.end(), bytes.begin()))
        return FALSE;
    if (pBlock != nullptr)
        *pBlock = cut.block;
    if (pbSameGrid != nullptr)
        *pbSameGrid = cut.pOwner == pPaster;
    return TRUE;
}

}  // namespace gridcut
