// The references of a compiled form: telling an invalid one, and letting
// every reference follow rows and columns that are inserted, deleted or moved.
//
// A reference (a cell or a range operand) is invalid when a row or column it
// names lies below 0: the line it named was deleted, or a stored form said so.
// An invalid reference keeps its kind, so it is stored and read back like any
// other; it evaluates to FORMULA_MSG_INVALID_REFERENCE and renders as that
// text (FORMULA_EXPORT_INVALID_REFERENCE in the workbook rendering).
//
// One rule moves every coordinate, a single cell's and each end of a range:
//  - nCount lines inserted at nAt (they become lines nAt .. nAt + nCount - 1):
//    a coordinate at or after nAt grows by nCount, one before it stays;
//  - lines nAt .. nAt + nCount - 1 deleted: a coordinate after them shrinks by
//    nCount; a single cell on them becomes invalid; a range keeps the lines
//    that survive (an end on a deleted line moves to the nearest surviving
//    line inside the range), and a range that loses all its lines becomes
//    invalid;
//  - one line moved from nFrom to nTo (its index once the move is done): a
//    reference to it follows it, the lines in between close up; a range
//    keeps its lines as after deleting line nFrom and takes the line in when
//    it arrives inside, as after inserting it at nTo (a range of that one line
//    follows it).
// No coordinate ever lands on a neighbouring line or below 0; one that would
// pass the largest index a stored form holds makes the reference invalid.
// Parts written "_" keep their marker: the formula's own cell moves by the
// same rule, so they still name its row or column.
#pragma once

#include "base/WinTypes.h"
#include "cellcontent/formula/FormulaToken.h"

#include <cstddef>
#include <vector>

enum FormulaAxis { FORMULA_AXIS_ROWS = 0, FORMULA_AXIS_COLUMNS = 1 };

// TRUE for a cell or range operand that names a row or column below 0;
// FALSE for any other operand.
BOOL IsInvalidFormulaReference(const CFormulaOperandObject& operand);

// Makes a cell or range operand invalid: every coordinate -1, no markers.
void MakeFormulaReferenceInvalid(CFormulaOperandObject& operand);

// Moves the references of the list for nCount (> 0) lines inserted at nAt or
// deleted from nAt (>= 0); TRUE when any reference changed. *pbLostLines,
// when given, is set when a deletion made a reference invalid or a range
// smaller (the formula's value may change), and left alone otherwise.
BOOL ShiftFormulaReferences(CFormulaTokenList& list, FormulaAxis axis, LONG nAt, LONG nCount, BOOL bInsert,
                            BOOL* pbLostLines = nullptr);

// Rows or columns just inserted after line nLast, as if inside every range
// that ends on nLast: such a range (first <= last) grows by nCount at its
// end; single cells and other ranges stay. TRUE when any changed.
BOOL GrowFormulaRangesEndingAt(CFormulaTokenList& list, FormulaAxis axis, LONG nLast, LONG nCount);

// Puts a range's corners in order, first <= last on each axis, the "_"
// markers going with their coordinates (a range written corner to corner the
// other way round names the same block); TRUE when the ordered range holds
// the cell (nRow, nColumn). The compiler and PlaceFormulaReferences store
// every range so.
BOOL OrderFormulaRange(FormulaReference& ref, LONG nRow, LONG nColumn);

// Places a formula copied to the cell (nRow, nColumn): every part of a valid
// reference that was written "_" names the new cell's row or column (a
// range's corners kept in order, as the compiler stores them). FALSE when a
// valid reference then names the cell itself, or a range holds it: the
// compiler refuses such a formula, so a placed one is refused alike.
BOOL PlaceFormulaReferences(CFormulaTokenList& list, LONG nRow, LONG nColumn);

// Moves the references of the list for one line moved from nFrom to nTo
// (both >= 0); TRUE when any reference changed.
BOOL MoveFormulaReferences(CFormulaTokenList& list, FormulaAxis axis, LONG nFrom, LONG nTo);

// Moves the references of the list for a block of cells moved whole (cut
// and pasted, or dragged), rows nMinRow .. nMaxRow and columns nMinColumn ..
// nMaxColumn, by nRowOffset rows and nColumnOffset columns: a cell reference
// inside the block follows its cell, and so does a range wholly inside it;
// any other reference keeps its place. A reference with a part written "_"
// names its formula's own cell and is left to it. TRUE when any reference
// changed; one that would leave the largest index a stored form holds becomes
// invalid.
BOOL MoveFormulaBlockReferences(CFormulaTokenList& list, LONG nMinRow, LONG nMinColumn, LONG nMaxRow,
                                LONG nMaxColumn, LONG nRowOffset, LONG nColumnOffset);

// Where the lines of a moved block go along one axis: nCount lines from
// nFrom on land on nTo on. A block whose lines were split or thinned by
// lines inserted into or deleted from it since it was taken has several runs;
// the runs do not overlap, and both their nFrom and their nTo rise.
struct FormulaLineRun {
    LONG nFrom;
    long long nTo;   // past the stored range, the references landing there become invalid
    LONG nCount;
};
using FormulaLineRuns = std::vector<FormulaLineRun>;

// The same for a block given by its runs of rows and of columns: a cell of
// the block is one whose row lies in a row run and whose column lies in a
// column run. A cell reference to such a cell follows it; a range follows
// when both its corners are such cells, from where its first corner lands to
// where its last one does.
BOOL MoveFormulaBlockReferences(CFormulaTokenList& list, const FormulaLineRuns& rows, const FormulaLineRuns& columns);

// A reordering of the lines nFirst .. nFirst + n - 1 among themselves (rows
// sorted): the line at nFirst + i goes to nFirst + newPos[i], newPos holding
// each of 0 .. n - 1 once. A reference to a reordered line follows it, and so
// does a range whose lines stay together: one of those lines only, one that
// holds all of them, or one whose lines inside the reordered ones land side
// by side and still meet its lines outside them. A range whose lines are
// scattered by the reordering has no one place to go and keeps its ends.
// Built once per reordering; Apply then answers each list in constant time
// per reference.
class CFormulaLineOrder {
public:
    // An empty order (moves nothing) when newPos is not such a list.
    CFormulaLineOrder(LONG nFirst, const std::vector<int>& newPos);

    // Moves the references of the list along the axis; TRUE when any
    // changed. *pbKeptPlace, when given, is set when a range kept its ends
    // because its lines were scattered (its value may change).
    BOOL Apply(CFormulaTokenList& list, FormulaAxis axis, BOOL* pbKeptPlace = nullptr) const;

    BOOL IsEmpty() const { return m_newPos.empty(); }

private:
    // Lowest and highest new position of the lines first .. last (offsets
    // into the reordered lines, first <= last).
    void Span(std::size_t first, std::size_t last, int& nLow, int& nHigh) const;

    long long m_nFirst = 0;
    std::vector<int> m_newPos;
    // Two segment trees over newPos (leaves at n .. 2n - 1): the lowest and
    // the highest new position of each node's lines.
    std::vector<int> m_low;
    std::vector<int> m_high;
};
