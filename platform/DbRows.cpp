// The compact row table of database results, and its rows in a temporary
// file once it holds more than its memory limit.
#include "platform/Database.h"

#include "base/NumberText.h"
#include "platform/TempFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Rows in the file are written one value after another in column order, a
// kind byte each, then 8 bytes for an integer or a number, 1 for a boolean,
// or an 8-byte length and the bytes; nothing for a null. The file is a run
// of blocks of whole rows; the block being filled, and the one last read,
// are in memory.
struct CDbRows::Spill {
    struct Block {
        std::uint64_t offset;   // in the file
        size_t bytes;
        size_t firstRow;
    };
    static constexpr size_t kBlockBytes = size_t(1) << 20;

    std::FILE* file = nullptr;
    std::uint64_t fileBytes = 0;
    std::vector<Block> blocks;
    // The block being filled: rows from writeFirstRow on, each starting at
    // its entry of writeRows; the open row starts at rowStart.
    std::vector<char> write;
    std::vector<size_t> writeRows;
    size_t writeFirstRow = 0;
    size_t rowStart = 0;
    // The block last read, and where its rows start.
    size_t readBlock = SIZE_MAX;
    std::vector<char> read;
    std::vector<size_t> readRows;
    // The row last asked for, and where its values start.
    size_t lastRow = SIZE_MAX;
    std::vector<size_t> lastColumns;

    ~Spill()
    {
        if (file != nullptr)
            std::fclose(file);
    }
};

void CDbRows::SpillDeleter::operator()(Spill* pSpill) const noexcept
{
    delete pSpill;
}

namespace {

bool SeekTo(std::FILE* file, std::uint64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

// The bytes a value takes in the file, from its kind byte on; 0 when it
// would reach past end.
size_t EncodedSize(const char* p, const char* end)
{
    if (p >= end)
        return 0;
    const std::uint8_t kind = static_cast<std::uint8_t>(*p);
    switch (kind) {
    case CDbValue::Null: return 1;
    case CDbValue::Boolean: return end - p >= 2 ? 2 : 0;
    case CDbValue::Integer:
    case CDbValue::Double: return end - p >= 9 ? 9 : 0;
    default: break;
    }
    if (end - p < 9)
        return 0;
    std::uint64_t n = 0;
    std::memcpy(&n, p + 1, 8);
    if (n > static_cast<std::uint64_t>(end - p - 9))
        return 0;
    return 9 + static_cast<size_t>(n);
}

}  // namespace

void SetDbRowsLostError(CADOException& error)
{
    error.strSource = "KivoSheet";
    error.strMessage = "the result could not be kept: its temporary file could not be written or read";
    error.nCode = static_cast<HRESULT>(0x80070070u);   // the disk is full
}

void CDbRows::Reset(size_t nColumns)
{
    m_nColumns = nColumns;
    m_nRows = 0;
    m_nInRow = 0;
    m_nSlots = 0;
    m_slotBlocks.clear();
    m_byteBlocks.clear();
    m_pFreeBytes = nullptr;
    m_nFreeBytes = 0;
    m_nHeldBytes = 0;
    m_spill.reset();
    m_bFailed = false;
}

CDbRows::Slot* CDbRows::NextSlot()
{
    if (m_nInRow >= m_nColumns)
        return nullptr;
    const size_t block = m_nSlots / kSlotsPerBlock;
    if (block == m_slotBlocks.size()) {
        m_slotBlocks.emplace_back(new Slot[kSlotsPerBlock]);
        m_nHeldBytes += kSlotsPerBlock * sizeof(Slot);
    }
    Slot* slot = &m_slotBlocks[block][m_nSlots % kSlotsPerBlock];
    ++m_nSlots;
    ++m_nInRow;
    slot->integer = 0;
    slot->length = 0;
    slot->kind = CDbValue::Null;
    return slot;
}

char* CDbRows::AllocateBytes(size_t nBytes)
{
    if (nBytes > m_nFreeBytes) {
        // A large value gets a block of its own; the shared block in use
        // keeps its room for the values that follow.
        if (nBytes > kBytesPerBlock / 4) {
            m_byteBlocks.emplace_back(new char[nBytes]);
            m_nHeldBytes += nBytes;
            return m_byteBlocks.back().get();
        }
        m_byteBlocks.emplace_back(new char[kBytesPerBlock]);
        m_nHeldBytes += kBytesPerBlock;
        m_pFreeBytes = m_byteBlocks.back().get();
        m_nFreeBytes = kBytesPerBlock;
    }
    char* p = m_pFreeBytes;
    m_pFreeBytes += nBytes;
    m_nFreeBytes -= nBytes;
    return p;
}

void CDbRows::AddNull()
{
    if (m_spill) {
        SpillValue(CDbValue::Null, 0, 0.0, nullptr, 0);
        return;
    }
    NextSlot();
}

void CDbRows::AddInteger(std::int64_t v)
{
    if (m_spill) {
        SpillValue(CDbValue::Integer, v, 0.0, nullptr, 0);
        return;
    }
    if (Slot* slot = NextSlot()) {
        slot->kind = CDbValue::Integer;
        slot->integer = v;
    }
}

void CDbRows::AddDouble(double v)
{
    if (m_spill) {
        SpillValue(CDbValue::Double, 0, v, nullptr, 0);
        return;
    }
    if (Slot* slot = NextSlot()) {
        slot->kind = CDbValue::Double;
        slot->number = v;
    }
}

void CDbRows::AddBoolean(bool v)
{
    if (m_spill) {
        SpillValue(CDbValue::Boolean, v ? 1 : 0, 0.0, nullptr, 0);
        return;
    }
    if (Slot* slot = NextSlot()) {
        slot->kind = CDbValue::Boolean;
        slot->integer = v ? 1 : 0;
    }
}

void CDbRows::AddBytes(CDbValue::Kind kind, const char* pBytes, size_t nBytes)
{
    if (m_spill) {
        SpillValue(kind, 0, 0.0, pBytes, nBytes);
        return;
    }
    Slot* slot = NextSlot();
    if (slot == nullptr)
        return;
    slot->kind = kind;
    slot->bytes = nullptr;
    if (nBytes == 0)
        return;
    if (nBytes < kLongValue) {
        char* p = AllocateBytes(nBytes);
        std::memcpy(p, pBytes, nBytes);
        slot->bytes = p;
        slot->length = static_cast<std::uint32_t>(nBytes);
        return;
    }
    // Four gigabytes or more: the length goes in front of the bytes. (No
    // object is larger than the address space's half.)
    if (nBytes > static_cast<size_t>(PTRDIFF_MAX) - sizeof(size_t))
        return;
    char* p = AllocateBytes(sizeof(size_t) + nBytes);
    std::memcpy(p, &nBytes, sizeof(size_t));
    std::memcpy(p + sizeof(size_t), pBytes, nBytes);
    slot->bytes = p;
    slot->length = kLongValue;
}

void CDbRows::AddValue(const CDbValue& value)
{
    switch (value.m_kind) {
    case CDbValue::Null:
        AddNull();
        break;
    case CDbValue::Integer:
        AddInteger(value.m_int);
        break;
    case CDbValue::Double:
        AddDouble(value.m_double);
        break;
    case CDbValue::Boolean:
        AddBoolean(value.m_int != 0);
        break;
    case CDbValue::Binary:
        AddBytes(CDbValue::Binary, reinterpret_cast<const char*>(value.m_bytes.data()), value.m_bytes.size());
        break;
    default:
        AddBytes(value.m_kind, value.m_text.GetString(), static_cast<size_t>(value.m_text.GetLength()));
        break;
    }
}

void CDbRows::EndRow()
{
    while (m_nInRow < m_nColumns)
        AddNull();
    m_nInRow = 0;
    ++m_nRows;
    if (!m_spill) {
        if (m_nHeldBytes > m_nMemoryLimit)
            MoveToFile();
        return;
    }
    Spill& spill = *m_spill;
    spill.writeRows.push_back(spill.rowStart);
    spill.rowStart = spill.write.size();
    if (spill.write.size() < Spill::kBlockBytes)
        return;
    // A whole block goes to the end of the file.
    if (!m_bFailed) {
        if (!SeekTo(spill.file, spill.fileBytes) ||
            std::fwrite(spill.write.data(), 1, spill.write.size(), spill.file) != spill.write.size() ||
            std::fflush(spill.file) != 0) {
            m_bFailed = true;
        } else {
            spill.blocks.push_back({spill.fileBytes, spill.write.size(), spill.writeFirstRow});
            spill.fileBytes += spill.write.size();
        }
    }
    spill.write.clear();
    spill.writeRows.clear();
    spill.writeFirstRow = m_nRows;
    spill.rowStart = 0;
}

void CDbRows::MoveToFile()
{
    std::FILE* file = PlatformOpenScratchFile();
    if (file == nullptr) {
        // No file to be had: the rows stay in memory.
        m_nMemoryLimit = SIZE_MAX;
        return;
    }
    std::unique_ptr<Spill, SpillDeleter> spill(new Spill);
    spill->file = file;
    spill->write.reserve(Spill::kBlockBytes + Spill::kBlockBytes / 8);
    // The rows held so far, each through the file's form; their blocks in
    // memory (at most the limit) go once all of them are in the file.
    const size_t nRows = m_nRows;
    std::vector<std::unique_ptr<Slot[]>> slotBlocks = std::move(m_slotBlocks);
    std::vector<std::unique_ptr<char[]>> byteBlocks = std::move(m_byteBlocks);
    const size_t nColumns = m_nColumns;
    m_slotBlocks.clear();
    m_byteBlocks.clear();
    m_pFreeBytes = nullptr;
    m_nFreeBytes = 0;
    m_nHeldBytes = 0;
    m_nSlots = 0;
    m_nRows = 0;
    m_spill = std::move(spill);
    for (size_t row = 0; row < nRows; ++row) {
        for (size_t column = 0; column < nColumns; ++column) {
            const size_t index = row * nColumns + column;
            const Slot& slot = slotBlocks[index / kSlotsPerBlock][index % kSlotsPerBlock];
            switch (slot.kind) {
            case CDbValue::Null: AddNull(); break;
            case CDbValue::Integer: AddInteger(slot.integer); break;
            case CDbValue::Boolean: AddBoolean(slot.integer != 0); break;
            case CDbValue::Double: AddDouble(slot.number); break;
            default: {
                const char* p = slot.bytes;
                size_t n = slot.length;
                if (n == kLongValue) {
                    std::memcpy(&n, p, sizeof(size_t));
                    p += sizeof(size_t);
                }
                AddBytes(static_cast<CDbValue::Kind>(slot.kind), p, n);
                break;
            }
            }
        }
        EndRow();
    }
}

void CDbRows::SpillValue(CDbValue::Kind kind, std::int64_t integer, double number, const char* pBytes, size_t nBytes)
{
    if (m_nInRow >= m_nColumns)
        return;
    ++m_nInRow;
    std::vector<char>& out = m_spill->write;
    out.push_back(static_cast<char>(kind));
    switch (kind) {
    case CDbValue::Null:
        return;
    case CDbValue::Boolean:
        out.push_back(integer != 0 ? 1 : 0);
        return;
    case CDbValue::Integer: {
        char bytes[8];
        std::memcpy(bytes, &integer, 8);
        out.insert(out.end(), bytes, bytes + 8);
        return;
    }
    case CDbValue::Double: {
        char bytes[8];
        std::memcpy(bytes, &number, 8);
        out.insert(out.end(), bytes, bytes + 8);
        return;
    }
    default:
        break;
    }
    const std::uint64_t n = pBytes != nullptr ? nBytes : 0;
    char length[8];
    std::memcpy(length, &n, 8);
    out.insert(out.end(), length, length + 8);
    if (n > 0)
        out.insert(out.end(), pBytes, pBytes + nBytes);
}

// The first byte of a value in the file's form, its block brought into
// memory; NULL outside the rows and columns and when the block cannot be
// read back (the table is failed then).
const char* CDbRows::SpilledValue(size_t nRow, size_t nColumn) const
{
    // A failed table has lost rows: nothing it holds is read any more.
    if (nRow >= m_nRows || nColumn >= m_nColumns || m_bFailed)
        return nullptr;
    Spill& spill = *m_spill;
    const char* base;
    const char* end;
    size_t start;
    if (nRow >= spill.writeFirstRow) {
        base = spill.write.data();
        end = base + spill.write.size();
        start = spill.writeRows[nRow - spill.writeFirstRow];
    } else {
        // The last block whose first row is at most nRow.
        auto it = std::upper_bound(spill.blocks.begin(), spill.blocks.end(), nRow,
                                   [](size_t row, const Spill::Block& b) { return row < b.firstRow; });
        if (it == spill.blocks.begin())
            return nullptr;
        const size_t block = static_cast<size_t>(it - spill.blocks.begin()) - 1;
        if (block != spill.readBlock) {
            spill.readBlock = SIZE_MAX;
            spill.lastRow = SIZE_MAX;
            const Spill::Block& b = spill.blocks[block];
            spill.read.resize(b.bytes);
            if (!SeekTo(spill.file, b.offset) || std::fread(spill.read.data(), 1, b.bytes, spill.file) != b.bytes) {
                m_bFailed = true;
                return nullptr;
            }
            // Where each row starts.
            const size_t nextFirst = block + 1 < spill.blocks.size() ? spill.blocks[block + 1].firstRow
                                                                      : spill.writeFirstRow;
            spill.readRows.clear();
            const char* p = spill.read.data();
            const char* blockEnd = p + spill.read.size();
            for (size_t row = b.firstRow; row < nextFirst; ++row) {
                spill.readRows.push_back(static_cast<size_t>(p - spill.read.data()));
                for (size_t column = 0; column < m_nColumns; ++column) {
                    const size_t n = EncodedSize(p, blockEnd);
                    if (n == 0) {
                        m_bFailed = true;
                        return nullptr;
                    }
                    p += n;
                }
            }
            spill.readBlock = block;
        }
        base = spill.read.data();
        end = base + spill.read.size();
        start = spill.readRows[nRow - spill.blocks[block].firstRow];
    }
    if (spill.lastRow != nRow) {
        spill.lastRow = SIZE_MAX;
        spill.lastColumns.clear();
        const char* p = base + start;
        for (size_t column = 0; column < m_nColumns; ++column) {
            const size_t n = EncodedSize(p, end);
            if (n == 0) {
                m_bFailed = true;
                return nullptr;
            }
            spill.lastColumns.push_back(static_cast<size_t>(p - base));
            p += n;
        }
        spill.lastRow = nRow;
    }
    return base + spill.lastColumns[nColumn];
}

const CDbRows::Slot* CDbRows::Find(size_t nRow, size_t nColumn) const
{
    if (nRow >= m_nRows || nColumn >= m_nColumns)
        return nullptr;
    const size_t index = nRow * m_nColumns + nColumn;
    return &m_slotBlocks[index / kSlotsPerBlock][index % kSlotsPerBlock];
}

CDbValue::Kind CDbRows::GetKind(size_t nRow, size_t nColumn) const
{
    if (m_spill) {
        const char* p = SpilledValue(nRow, nColumn);
        return p != nullptr ? static_cast<CDbValue::Kind>(static_cast<std::uint8_t>(*p)) : CDbValue::Null;
    }
    const Slot* slot = Find(nRow, nColumn);
    return slot != nullptr ? static_cast<CDbValue::Kind>(slot->kind) : CDbValue::Null;
}

void CDbRows::GetValue(size_t nRow, size_t nColumn, CDbValue& value) const
{
    value.m_kind = CDbValue::Null;
    value.m_int = 0;
    value.m_double = 0.0;
    value.m_text.Empty();
    value.m_bytes.clear();
    const char* p;
    size_t n;
    if (m_spill) {
        const char* encoded = SpilledValue(nRow, nColumn);
        if (encoded == nullptr)
            return;
        value.m_kind = static_cast<CDbValue::Kind>(static_cast<std::uint8_t>(*encoded));
        switch (value.m_kind) {
        case CDbValue::Null:
            return;
        case CDbValue::Boolean:
            value.m_int = encoded[1] != 0 ? 1 : 0;
            return;
        case CDbValue::Integer:
            std::memcpy(&value.m_int, encoded + 1, 8);
            return;
        case CDbValue::Double:
            std::memcpy(&value.m_double, encoded + 1, 8);
            return;
        default:
            break;
        }
        std::uint64_t length = 0;
        std::memcpy(&length, encoded + 1, 8);
        p = encoded + 9;
        n = static_cast<size_t>(length);
    } else {
        const Slot* slot = Find(nRow, nColumn);
        if (slot == nullptr)
            return;
        value.m_kind = static_cast<CDbValue::Kind>(slot->kind);
        switch (value.m_kind) {
        case CDbValue::Null:
            return;
        case CDbValue::Integer:
        case CDbValue::Boolean:
            value.m_int = slot->integer;
            return;
        case CDbValue::Double:
            value.m_double = slot->number;
            return;
        default:
            break;
        }
        p = slot->bytes;
        n = slot->length;
        if (n == kLongValue) {
            std::memcpy(&n, p, sizeof(size_t));
            p += sizeof(size_t);
        }
    }
    if (value.m_kind == CDbValue::Binary) {
        value.m_bytes.assign(reinterpret_cast<const BYTE*>(p), reinterpret_cast<const BYTE*>(p) + n);
        return;
    }
    // A text holds at most what a CString can.
    value.m_text.Append(p, static_cast<int>(std::min<size_t>(n, INT_MAX)));
    if (value.m_kind == CDbValue::Decimal)
        value.m_double = CDbValue::DecimalNumber(value.m_text);
}

CDbValue CDbRows::GetValue(size_t nRow, size_t nColumn) const
{
    CDbValue value;
    GetValue(nRow, nColumn, value);
    return value;
}
