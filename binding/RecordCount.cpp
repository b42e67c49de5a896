#include "binding/RecordCount.h"

#include <climits>

namespace {

int CountByMoving(IRecordCursor& cursor)
{
    // An empty recordset may refuse the move to its first record: it is at
    // its start and its end at once, and holds no record.
    if (!cursor.MoveToFirst()) {
        BOOL bof = FALSE, eof = FALSE;
        return cursor.ReadBOF(bof) && cursor.ReadEOF(eof) && bof && eof ? 0 : -1;
    }
    int count = 0;
    for (;;) {
        BOOL eof = TRUE;
        if (!cursor.ReadEOF(eof))
            return -1;
        if (eof)
            break;
        if (count >= kMostRecordsCounted || !cursor.MoveToNext())
            return -1;
        ++count;
    }
    if (count > 0 && !cursor.MoveToFirst())
        return -1;
    return count;
}

}  // namespace

int CountRecords(IRecordCursor& cursor)
{
    long long count = -1;
    if (!cursor.ReadRecordCount(count) || count < 0)
        return CountByMoving(cursor);
    return count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}
