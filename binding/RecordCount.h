// The number of records of a host's recordset, also when it does not tell.
//
// A recordset a host hands a bind answers its RecordCount; a forward-only
// cursor (the default of a plain query) answers -1. The records are then
// counted by moving through them from the first to the end and back to the
// first, so that a fill finds them all from the first record, as it would
// with the count given. Each move and flag of a host's recordset is a call
// into the host, which may fail: the count is then unknown (-1), and a bind
// fills nothing from it, since the rows a body inserts rest on the count.
#pragma once

#include "base/WinTypes.h"

// The members of a recordset the count reads, each answering whether the
// call worked.
class IRecordCursor {
public:
    virtual ~IRecordCursor() = default;

    // The count the recordset reports (-1: it cannot tell); FALSE when it
    // has none to read.
    virtual BOOL ReadRecordCount(long long& nCount) = 0;
    virtual BOOL MoveToFirst() = 0;
    virtual BOOL MoveToNext() = 0;
    virtual BOOL ReadEOF(BOOL& bEOF) = 0;
    virtual BOOL ReadBOF(BOOL& bBOF) = 0;
};

// A recordset counted by moving through it is not counted past the most
// rows a sheet holds (one that never reaches its end is refused, not waited
// on).
constexpr int kMostRecordsCounted = 4194304;

// The recordset's own count when it gives one (up to the largest int), else
// the records counted by moving through them, the cursor put back on the
// first record wherever the host left it (also at the end). -1 when they
// cannot be counted so: a move or a flag that fails, a recordset that cannot
// go back to its first record (it is then used up), or more than
// kMostRecordsCounted records.
int CountRecords(IRecordCursor& cursor);
