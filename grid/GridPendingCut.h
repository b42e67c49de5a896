// The cut that waits on the clipboard. The clipboard is one for the whole
// process, so is its cut: the grid that cut, the block (following the lines
// inserted into and deleted from that grid meanwhile) and the stream it put
// there. Any grid's paste of that stream completes the move; any other copy,
// the completed paste, a reordering of the cut grid's lines or the end of
// that grid ends it. The grid is kept only to be told apart, never reached
// through: a grid forgets its cut as it goes, so a later paste finds none.
// Every call holds one lock: grids of several threads share the record.
#pragma once

#include "base/WinTypes.h"
#include "grid/GridMovedBlock.h"

#include <vector>

class CGridCtrl;

namespace gridcut {

// pOwner's cut of the block, whose stream is on the clipboard now.
void Remember(const CGridCtrl* pOwner, const CGridCellRange& block, std::vector<BYTE> stream);
// The clipboard holds something else: no cut waits.
void Forget();
// pOwner's cut, when the waiting one is: it ends.
void ForgetOwnedBy(const CGridCtrl* pOwner);
// Lines of pOwner inserted or deleted: its waiting cut follows them.
void FollowLines(const CGridCtrl* pOwner, FormulaAxis axis, int nAt, int nCount, BOOL bInsert);
// The waiting cut when the pasted bytes are its stream (a clipboard block
// may be longer than what was put there): its block in *pBlock, and whether
// pPaster cut it in *pbSameGrid. FALSE when none waits or the bytes are
// another's.
BOOL Find(const std::vector<BYTE>& bytes, const CGridCtrl* pPaster, CGridMovedBlock* pBlock, bool* pbSameGrid);

}  // namespace gridcut
