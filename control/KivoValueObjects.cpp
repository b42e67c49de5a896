/*
 * Copies font texts, border blocks and default-setting records into standalone value objects and
 * back out. Each Create function wraps a copy in a new object. Each Get function uses dynamic_cast
 * to recognise the object, so a caller can hand over any CKivoObject and learn from the bool
 * whether it was the right kind. The default-setting object reads its borders by position index
 * but writes them by side mask.
 */
#include "control/KivoValueObjects.h"

// ---- KivoFont ---------------------------------------------------------------------

HRESULT CKivoFont::get_strXml(CString& pVal)
{
    pVal = m_description.GetText();
    return kKivoOk;
}

HRESULT CKivoFont::put_strXml(const CString& newVal)
{
    m_description.SetText(newVal);
    return kKivoOk;
}

// ---- KivoCellBorder -------------------------------------------------------------------

CKivoCellBorder::CKivoCellBorder(const CBorderBlock& block)
{
    m_values.m_crLineColor = block.colour;
    // Narrowed to SHORT; GetBlock widens them back, so values within 16 bits round-trip unchanged.
    m_values.m_nLineStyle = static_cast<SHORT>(block.lineStyle);
    m_values.m_nLineWidth = static_cast<SHORT>(block.lineWidth);
}

CBorderBlock CKivoCellBorder::GetBlock() const
{
    CBorderBlock block;
    block.colour = m_values.m_crLineColor;
    block.lineStyle = m_values.m_nLineStyle;
    block.lineWidth = m_values.m_nLineWidth;
    return block;
}

// ---- KivoGridDefaultSetting ---------------------------------------------------------------

HRESULT CKivoGridDefaultSetting::get_arCellBorder(SHORT iPos, CKivoObjectPtr& pVal)
{
    // An out-of-range position still answers kKivoOk, so a script sees an empty object rather than
    // an error.
    if (iPos < 0 || iPos > 3) {
        pVal.reset();
        return kKivoOk;
    }
    pVal = CreateKivoCellBorderObject(m_record.m_borders[iPos]);
    return kKivoOk;
}

HRESULT CKivoGridDefaultSetting::put_arCellBorder(SHORT iPos, CKivoObject* newVal)
{
    CBorderBlock block;
    // The object is checked before any side changes, so a non-border object or a bad mask leaves
    // the record untouched.
    if (iPos < 0 || iPos > 15 || !GetKivoBorderBlock(newVal, block))
        return kKivoOk;
    // bits[side] pairs each flag with the block it fills, the same indices get_arCellBorder reads.
    // Example: iPos 5 (1|4) copies the border into blocks 0 and 2 and ORs 1 and 4 into the flags;
    // iPos 0 changes nothing.
    const std::uint16_t bits[4] = {DefaultBorderLeft, DefaultBorderTop, DefaultBorderRight, DefaultBorderBottom};
    for (int side = 0; side < 4; ++side) {
        if ((iPos & bits[side]) == 0)
            continue;
        m_record.m_borders[side] = block;
        // Flags are only added here; a put never clears a side's bit.
        m_record.m_wBorderFlags = static_cast<std::uint16_t>(m_record.m_wBorderFlags | bits[side]);
    }
    return kKivoOk;
}

// ---- hand-offs ------------------------------------------------------------------------------

CKivoObjectPtr CreateKivoFontObject(const CString& fontText)
{
    return std::make_unique<CKivoFont>(fontText);
}

bool GetKivoFontText(const CKivoObject* object, CString& fontText)
{
    // dynamic_cast yields null both for a null pointer and for an object of another class, so one
    // test covers both.
    const CKivoFont* font = dynamic_cast<const CKivoFont*>(object);
    if (font == nullptr)
        return false;
    fontText = font->GetText();
    return true;
}

CKivoObjectPtr CreateKivoCellBorderObject(const CBorderBlock& block)
{
    return std::make_unique<CKivoCellBorder>(block);
}

bool GetKivoBorderBlock(const CKivoObject* object, CBorderBlock& block)
{
    const CKivoCellBorder* border = dynamic_cast<const CKivoCellBorder*>(object);
    if (border == nullptr)
        return false;
    block = border->GetBlock();
    return true;
}

CKivoObjectPtr CreateKivoDefaultSettingObject(const CGridDefaultSetting& record)
{
    return std::make_unique<CKivoGridDefaultSetting>(record);
}

bool GetKivoDefaultSetting(const CKivoObject* object, CGridDefaultSetting& record)
{
    const CKivoGridDefaultSetting* setting = dynamic_cast<const CKivoGridDefaultSetting*>(object);
    if (setting == nullptr)
        return false;
    record = setting->GetRecord();
    return true;
}
