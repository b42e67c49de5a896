/*
 * Implements the formula cell: it keeps a compiled token list and sends compiling, rendering and
 * evaluation through the owning grid. Every change to the list takes a new stamp from one counter
 * shared by all cells. Operations that write a formula (copy, format copy, SetFormula,
 * SetCompiledForm, a load that read tokens) go through FormulaChanged, which also moves the
 * written stamp and tells the grid. Operations that only make references follow lines take a new
 * stamp but keep the written stamp and do not tell the grid. The record level writes each reserved
 * field only when it is off its default.
 */
#include "grid/GridCellFormula.h"

#include "cellcontent/formula/FormulaArchive.h"
#include "cellcontent/formula/FormulaMessages.h"
#include "model/TemplateVersion.h"
#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"
#include "grid/GridMovedBlock.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CGridCellFormula, CGridCell)

namespace {

enum FormulaRecordTag {
    TAG_FLAG_A = 10201,
    TAG_FLAG_B = 10202,
    TAG_TOKENS = 10203,
    TAG_NUMBER = 10204,
    TAG_SHORT = 10205,
    TAG_TEXT = 10206,
    TAG_BYTE = 10207,
};

// Stamps are handed out once each, so two cells never share one.
unsigned long long s_nLastStamp = 0;

// Pre-increment makes the first stamp 1, so no stamp is ever 0; SetCompiledForm relies on this and
// reads an nWritten of 0 as "none given".
unsigned long long NextStamp()
{
    return ++s_nLastStamp;
}

// Token records carry the marker bytes of "_" since template version 03.91;
// records this program writes outside a template (clipboard streams, records
// in memory) always carry them.
BOOL ReadsReferenceMarkers()
{
    // An empty version text means no template is being read, so the markers are expected.
    return GetTemplateVersionText().IsEmpty() || IsTemplateVersionAbove("03.91");
}


}  // namespace

unsigned long long LastFormulaStamp()
{
    return s_nLastStamp;
}

// m_nStamp is declared before m_nWritten, so it is set first and m_nWritten starts equal to it.
CGridCellFormula::CGridCellFormula() : m_nStamp(NextStamp()), m_nWritten(m_nStamp) {}

CGridCellFormula::~CGridCellFormula() = default;

void CGridCellFormula::FormulaChanged()
{
    m_nStamp = NextStamp();
    m_nWritten = m_nStamp;
    // A cell that is not yet in a grid still gets its new stamps; only the grid's notice is
    // skipped.
    if (m_pGrid != nullptr)
        m_pGrid->NoteFormulaCell(this, m_nRow, m_nCol);
}

// --- content ---------------------------------------------------------------------------

LPCTSTR CGridCellFormula::GetText()
{
    return m_strText.Get();
}

CString CGridCellFormula::GetEditText()
{
    CString formula;
    GetFormula(formula);
    return formula;
}

void CGridCellFormula::SetCoords(int nRow, int nCol)
{
    CGridCell::SetCoords(nRow, nCol);
    if (m_pGrid != nullptr)
        m_pGrid->NoteFormulaCell(this, nRow, nCol);
}

// Copying from a non-formula source keeps this cell's compiled form and leaves the new written
// stamp in place.
void CGridCellFormula::CopyFrom(CGridCellBase* pSrc)
{
    if (pSrc == nullptr || pSrc == this)
        return;
    CGridCellFormula* pFormula = AsFormulaCell(pSrc);
    if (pFormula != nullptr)
        m_formula = pFormula->m_formula;
    CGridCell::CopyFrom(pSrc);
    // This must run before the written stamp is copied, because FormulaChanged overwrites
    // m_nWritten.
    FormulaChanged();
    // The whole cell stands for its source: its formula was written when
    // the source's was.
    if (pFormula != nullptr)
        m_nWritten = pFormula->m_nWritten;
}

void CGridCellFormula::CopyFormat(CGridCellBase* pSrc)
{
    if (pSrc == nullptr || pSrc == this)
        return;
    if (CGridCellFormula* pFormula = AsFormulaCell(pSrc))
        m_formula = pFormula->m_formula;
    CGridCell::CopyFormat(pSrc);
    FormulaChanged();
}

void CGridCellFormula::Reset()
{
    CGridCell::Reset();
    m_formula.RemoveAll();
    m_reserved = FormulaCellReserved();
    // Unlike FormulaChanged, this does not tell the grid about the emptied formula.
    m_nStamp = NextStamp();
    m_nWritten = m_nStamp;
}

// --- the formula --------------------------------------------------------------------------

BOOL CGridCellFormula::SetFormula(int nRow, int nCol, LPCTSTR szText)
{
    // The position is stored without telling the grid; FormulaChanged below tells it once, after
    // the compile.
    SetPosition(nRow, nCol);
    m_formula.RemoveAll();
    BOOL bCompiled = m_pGrid != nullptr && m_pGrid->CompileFormula(nRow, nCol, szText, &m_formula);
    if (!bCompiled) {
        // Anything a failed compile left in the list is dropped, so the compiled form is empty and
        // nothing is evaluated from it.
        m_formula.RemoveAll();
        ShowFormulaError();
    }
    FormulaChanged();
    return bCompiled;
}

void CGridCellFormula::SetCompiledForm(const CFormulaTokenList& list, unsigned long long nWritten)
{
    m_formula = list;
    FormulaChanged();
    // With nWritten at 0 the fresh stamp from FormulaChanged stays the written stamp.
    if (nWritten != 0)
        m_nWritten = nWritten;
}

int CGridCellFormula::GetFormula(CString& strOut)
{
    strOut = "=";
    if (m_pGrid != nullptr)
        strOut += m_pGrid->GetFormulaText(&m_formula);
    // The length includes the "=": a rendering "A1+1" gives "=A1+1" and 5. Without a grid the
    // result is "=" and 1.
    return strOut.GetLength();
}

int CGridCellFormula::GetFormulaForExport(CString& strOut)
{
    strOut = "=";
    if (m_pGrid != nullptr)
        strOut += m_pGrid->GetFormulaExportText(&m_formula);
    return strOut.GetLength();
}

void CGridCellFormula::Recalculate(CString& strOut)
{
    CString value;
    CString message;
    if (m_pGrid != nullptr) {
        value = m_pGrid->EvaluateFormula(&m_formula);
        message = m_pGrid->GetFormulaLastError();
    }
    // Without a grid both strings are empty, so the cell's text becomes empty.
    ShowResult(value, message);
    strOut = m_strText.ToString();
}

void CGridCellFormula::ShowResult(const CString& strValue, const CString& strMessage)
{
    // The value is held as text: the number flag goes, the modified mark stays.
    SetDataType(0);
    if (strMessage.IsEmpty()) {
        m_strText.Set(strValue);
        // Clearing the formatted cache lets the format element render the new value again.
        EmptyFormattedText();
    } else {
        m_strText.Set(strMessage);
        SetFormattedText(strMessage, -1);
    }
}

void CGridCellFormula::ShowFormulaError()
{
    ShowResult(CString(), CString(FORMULA_MSG_FORMULA_ERROR));
}

BOOL CGridCellFormula::CallsUserFunction() const
{
    for (const CFormulaToken& token : m_formula) {
        const CFormulaFunctionObject* pFunction = token.GetFunction();
        // Every function id at or above FORMULA_USER_ID_BASE counts as a user function.
        if (pFunction != nullptr && pFunction->nFunctionId >= FORMULA_USER_ID_BASE)
            return TRUE;
    }
    return FALSE;
}

BOOL CGridCellFormula::ReferencesCell(int nRow, int nCol) const
{
    for (const CFormulaToken& token : m_formula) {
        const CFormulaOperandObject* pOperand = token.GetOperand();
        if (pOperand == nullptr || IsInvalidFormulaReference(*pOperand))
            continue;
        const FormulaReference& ref = pOperand->ref;
        if (pOperand->nKind == FORMULA_OPERAND_CELL) {
            if (ref.nFirstRow == nRow && ref.nFirstColumn == nCol)
                return TRUE;
        } else if (pOperand->nKind == FORMULA_OPERAND_RANGE) {
            // min and max put the bounds in order, so a range written from row 5 to row 2 still
            // holds row 3.
            if (std::min(ref.nFirstRow, ref.nLastRow) <= nRow && nRow <= std::max(ref.nFirstRow, ref.nLastRow) &&
                std::min(ref.nFirstColumn, ref.nLastColumn) <= nCol &&
                nCol <= std::max(ref.nFirstColumn, ref.nLastColumn))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CGridCellFormula::ShiftReferences(FormulaAxis axis, int nAt, int nCount, BOOL bInsert, BOOL* pbLostLines)
{
    if (!ShiftFormulaReferences(m_formula, axis, nAt, nCount, bInsert, pbLostLines))
        return FALSE;
    // Only the stamp moves; the written stamp stays and the grid is not told.
    m_nStamp = NextStamp();
    return TRUE;
}

BOOL CGridCellFormula::GrowRangesEndingAt(FormulaAxis axis, int nLast, int nCount)
{
    if (!GrowFormulaRangesEndingAt(m_formula, axis, nLast, nCount))
        return FALSE;
    m_nStamp = NextStamp();
    return TRUE;
}

BOOL CGridCellFormula::MoveReferences(FormulaAxis axis, int nFrom, int nTo)
{
    if (!MoveFormulaReferences(m_formula, axis, nFrom, nTo))
        return FALSE;
    m_nStamp = NextStamp();
    return TRUE;
}

BOOL CGridCellFormula::MoveBlockReferences(const GridBlockLanding& landing)
{
    if (!CGridMovedBlock::MoveReferences(m_formula, landing))
        return FALSE;
    m_nStamp = NextStamp();
    return TRUE;
}

BOOL CGridCellFormula::ReorderReferences(const CFormulaLineOrder& order, FormulaAxis axis, BOOL* pbKeptPlace)
{
    if (!order.Apply(m_formula, axis, pbKeptPlace))
        return FALSE;
    m_nStamp = NextStamp();
    return TRUE;
}

// --- editing ------------------------------------------------------------------------------

BOOL CGridCellFormula::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar)
{
    // The editor shows the formula, not its value, and leaves room for it.
    rect.right += 100;
    return CGridCell::Edit(nRow, nCol, rect, point, nID, nChar);
}

// --- the record -----------------------------------------------------------------------------

void CGridCellFormula::WriteFormulaItems(CArchive* pAr, int& nDeclared)
{
    CCellRecordWriter w(pAr);
    // Each reserved item is written only when it differs from its default. The sizing pass (pAr
    // null) makes the same calls, so both passes count the same bytes.
    if (m_reserved.byFlagA != 1)
        w.Bytes(TAG_FLAG_A, &m_reserved.byFlagA, 1);
    if (m_reserved.byFlagB != 1)
        w.Bytes(TAG_FLAG_B, &m_reserved.byFlagB, 1);
    int nTokenItem = 0;
    if (!m_formula.IsEmpty()) {
        const int nCount = m_formula.GetCount();
        if (pAr != nullptr) {
            *pAr << static_cast<int>(TAG_TOKENS) << nCount;
            WriteFormulaTokenRecords(*pAr, m_formula);
        }
        // Eight bytes for the tag and count ints plus one per token: three tokens count as 11.
        nTokenItem = 8 + nCount;
    }
    if (m_reserved.nNumber != -1)
        w.Int(TAG_NUMBER, m_reserved.nNumber);
    if (m_reserved.nShort != 0) {
        const unsigned short u = static_cast<unsigned short>(m_reserved.nShort);
        // Low byte first: a reserved short of -2 becomes 0xFFFE and is written as FE FF.
        const BYTE bytes[2] = {static_cast<BYTE>(u & 0xFF), static_cast<BYTE>(u >> 8)};
        w.Bytes(TAG_SHORT, bytes, 2);
    }
    if (m_reserved.bHasText)
        w.Text(TAG_TEXT, m_reserved.strText);
    if (m_reserved.byByte != 255)
        w.Bytes(TAG_BYTE, &m_reserved.byByte, 1);
    nDeclared = w.GetItemBytes() + nTokenItem;
}

int CGridCellFormula::GetRecordSize()
{
    int nDeclared = 0;
    WriteFormulaItems(nullptr, nDeclared);
    return CellRecordLevelSize(CGridCell::GetRecordSize(), nDeclared);
}

void CGridCellFormula::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    if (ar.IsStoring()) {
        // The size comes first. The base record is written with no counter, then these items, then
        // the end tag.
        ar << CGridCellFormula::GetRecordSize();
        CGridCell::SerializeRecord(ar, nullptr);
        int nDeclared = 0;
        WriteFormulaItems(&ar, nDeclared);
        ar << CELL_RECORD_FORMULA_END;
        return;
    }

    CCellRecordReader rd(ar, pnRunningSize);
    CGridCell::SerializeRecord(ar, rd.Counter());
    // A level that holds only its end tag leaves every field at its value from before the load.
    if (rd.ReadEndOfEmptyLevel())
        return;
    bool bFormulaRead = false;
    int nTag = 0;
    int nLength = 0;
    while (rd.NextItem(CELL_RECORD_FORMULA_END, nTag, nLength)) {
        std::string bytes;
        int nValue = 0;
        switch (nTag) {
        case TAG_FLAG_A:
        case TAG_FLAG_B:
        case TAG_BYTE:
            if (rd.ReadBytes(bytes) && !bytes.empty()) {
                // Only the first byte of the item is used; an empty item leaves the field
                // unchanged.
                BYTE* pField = nTag == TAG_FLAG_A ? &m_reserved.byFlagA
                               : nTag == TAG_FLAG_B ? &m_reserved.byFlagB
                                                    : &m_reserved.byByte;
                *pField = static_cast<BYTE>(bytes[0]);
            }
            break;
        case TAG_TOKENS: {
            // The length field counts token records, which follow here.
            rd.TakeOverItem();
            CFormulaTokenList list;
            // If the token records fail to read, the cell keeps its previous compiled form.
            if (ReadFormulaTokenRecords(ar, nLength, list, ReadsReferenceMarkers())) {
                m_formula = list;
                bFormulaRead = true;
            }
            break;
        }
        case TAG_NUMBER:
            if (rd.ReadInt(nValue))
                m_reserved.nNumber = nValue;
            break;
        case TAG_SHORT:
            // Rebuilds the short low byte first, matching the writer; a shorter item is ignored.
            if (rd.ReadBytes(bytes) && bytes.size() >= 2)
                m_reserved.nShort = static_cast<short>(static_cast<unsigned char>(bytes[0]) |
                                                       (static_cast<unsigned char>(bytes[1]) << 8));
            break;
        case TAG_TEXT: {
            CString text;
            if (rd.ReadText(text)) {
                m_reserved.strText = text;
                m_reserved.bHasText = true;
            }
            break;
        }
        default:
            // Unknown tags are skipped, so a level with items this code does not know still loads.
            rd.SkipItem();
            break;
        }
    }
    // Only a load that read tokens takes new stamps and tells the grid; otherwise the
    // constructor's stamps stay.
    if (bFormulaRead)
        FormulaChanged();
}
