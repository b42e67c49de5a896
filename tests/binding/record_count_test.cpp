// The count of a host's recordset: the count it reports, else the records
// counted by moving through them and back to the first, and -1 (the fill is
// then refused) whenever a call into the host fails on the way.
#include "binding/RecordCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// A host's recordset of n records as the count sees it: each call may be
// made to fail, as a call into a host's object may.
class ScriptedCursor : public IRecordCursor {
public:
    long long nRecords = 3;
    long long nReported = -1;     // what RecordCount answers
    bool bHasCount = true;        // FALSE: the recordset has no RecordCount
    long long nPosition = 0;      // nRecords: past the last record
    int nBackFails = 0;           // 1: MoveFirst fails once the cursor left the first record; 2: always
    long long nNextFailsAt = -1;  // MoveNext fails on this record
    bool bEOFFails = false;
    bool bBOFFails = false;
    long long nMoves = 0;

    BOOL ReadRecordCount(long long& nCount) override
    {
        nCount = nReported;
        return bHasCount;
    }
    BOOL MoveToFirst() override
    {
        ++nMoves;
        if (nBackFails == 2 || (nBackFails == 1 && nPosition > 0))
            return FALSE;
        nPosition = 0;
        return TRUE;
    }
    BOOL MoveToNext() override
    {
        ++nMoves;
        if (nPosition == nNextFailsAt || nPosition >= nRecords)
            return FALSE;
        ++nPosition;
        return TRUE;
    }
    BOOL ReadEOF(BOOL& bEOF) override
    {
        bEOF = nPosition >= nRecords;
        return !bEOFFails;
    }
    BOOL ReadBOF(BOOL& bBOF) override
    {
        bBOF = nRecords == 0;
        return !bBOFFails;
    }
};

TEST(RecordCount, ReportedElseWalkedBackToTheFirstElseUnknown)
{
    const long long most = kMostRecordsCounted;
    const struct Case {
        const char* name;
        void (*set)(ScriptedCursor&);
        int count;
        long long position;  // where the cursor stands after the count; -1: anywhere
    } cases[] = {
        {"a reported count, nothing moved", [](ScriptedCursor& c) { c.nReported = 3; c.nPosition = 2; }, 3, 2},
        {"a reported count of 0", [](ScriptedCursor& c) { c.nReported = 0; c.nRecords = 0; }, 0, 0},
        {"a reported count past the largest int",
         [](ScriptedCursor& c) { c.nReported = 5000000000LL; }, INT_MAX, 0},
        {"-1: walked from the first record", [](ScriptedCursor&) {}, 3, 0},
        {"-1: walked from the middle", [](ScriptedCursor& c) { c.nPosition = 1; }, 3, 0},
        {"-1: walked from the end", [](ScriptedCursor& c) { c.nPosition = 3; }, 3, 0},
        {"no RecordCount: walked", [](ScriptedCursor& c) { c.bHasCount = false; c.nReported = 7; c.nPosition = 3; }, 3, 0},
        {"-1, one record", [](ScriptedCursor& c) { c.nRecords = 1; }, 1, 0},
        {"-1, empty", [](ScriptedCursor& c) { c.nRecords = 0; }, 0, 0},
        {"-1, empty, refusing MoveFirst", [](ScriptedCursor& c) { c.nRecords = 0; c.nBackFails = 2; }, 0, 0},
        {"-1, empty, refusing MoveFirst, BOF unreadable",
         [](ScriptedCursor& c) { c.nRecords = 0; c.nBackFails = 2; c.bBOFFails = true; }, -1, -1},
        {"-1, not empty, refusing MoveFirst", [](ScriptedCursor& c) { c.nBackFails = 2; }, -1, -1},
        {"-1, cannot go back once moved (forward only)", [](ScriptedCursor& c) { c.nBackFails = 1; }, -1, -1},
        {"-1, cannot go back, left at the end", [](ScriptedCursor& c) { c.nBackFails = 1; c.nPosition = 3; }, -1, -1},
        {"-1, MoveNext fails on the second record", [](ScriptedCursor& c) { c.nNextFailsAt = 1; }, -1, -1},
        {"-1, EOF unreadable", [](ScriptedCursor& c) { c.bEOFFails = true; }, -1, -1},
        {"-1, the most records counted", [](ScriptedCursor& c) { c.nRecords = kMostRecordsCounted; },
         kMostRecordsCounted, 0},
        {"-1, one record more", [](ScriptedCursor& c) { c.nRecords = kMostRecordsCounted + 1LL; }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCursor cursor;
        c.set(cursor);
        const bool reported = cursor.bHasCount && cursor.nReported >= 0;
        EXPECT_EQ(c.count, CountRecords(cursor));
        if (c.position >= 0) {
            EXPECT_EQ(c.position, cursor.nPosition);
        }
        if (reported) {
            EXPECT_EQ(0, cursor.nMoves);
        }
        // Never more moves than to the end and back, also where it fails.
        EXPECT_LE(cursor.nMoves, std::min(cursor.nRecords, most + 1) + 2);
    }
}

}  // namespace
