// Filling a sheet from a recordset in memory: 100,000 records of 10 fields,
// a group break every 100 records, with SUM, AVE and COUNT fields. And the
// same number of records of 10 fields from an SQLite file through the ODBC
// driver manager: the automatic fill (connection, data set read, fill),
// and the data set's read alone.
//
// Memory of a fill from SQLite (1,000,000 x 10 unless KIVO_BENCH_FILL_ROWS
// says otherwise): the rise of the resident high-water mark over the whole
// automatic fill ("peak_MB"), the heap the filled sheet holds afterwards
// ("sheet_MB") and what the fill needed beyond its sheet ("over_sheet_MB").
// Beside it the same fill with the whole result held in memory next to the
// sheet, as a recordset that reads every row into memory keeps it (the
// baseline). And the fill in a child process whose address space is limited
// to 2 GB, the room of a 32-bit host, of those records and of half as many:
// its result, its sheet and its time.
#include "model/BindInfoList.h"
#include "model/ConnectionDefList.h"
#include "binding/MemoryRecordset.h"
#include "platform/TempFile.h"
#include "grid/GridCtrl.h"
#include "platform/Database.h"

#include "bench/CellKeyScenarios.h"
#include "bench/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using benchmem::HeapInUse;
using benchmem::ResetPeakResident;
using benchmem::StatusBytes;

// The grouped body fill of bench/CellKeyScenarios.h (also timed there, beside
// the calls that lean on tables keyed by cells).
void BM_FillGroupedBody(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    auto rs = cellkeys::GroupedRecords(records);
    for (auto _ : state) {
        state.PauseTiming();
        CBindInfo* bind = nullptr;
        auto grid = cellkeys::GroupedSheet(rs, bind);
        if (grid == nullptr) {
            state.SkipWithError("sheet refused");
            return;
        }
        state.ResumeTiming();
        const BOOL filled = bind->FillData();
        state.PauseTiming();
        const bool whole = filled && grid->GetRowCount() >= 1 + records + records / 100;
        grid.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the fill did not write every record");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
}

// An SQLite file of `records` rows: f0 text, f1 to f9 alternately integers
// and reals. Removed when the benchmark ends.
class SqliteRecords {
public:
    explicit SqliteRecords(int records)
        : m_path("/tmp/kivo_fill_bench_" + std::to_string(::getpid()) + "_" + std::to_string(records) + ".db")
    {
        std::remove(m_path.c_str());
        std::string sql = "CREATE TABLE t AS WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < " +
                          std::to_string(records - 1) + ") SELECT 'g' || (x / 100) AS f0";
        for (int c = 1; c < 10; ++c)
            sql += c % 2 == 0 ? ", x * 0.5 + " + std::to_string(c) + " AS f" + std::to_string(c)
                              : ", x + " + std::to_string(c) + " AS f" + std::to_string(c);
        sql += " FROM n";
        auto db = CreateDbConnection();
        CADOException error;
        CDbResult result;
        m_ok = db->Open(Connection(), CString(), CString(), 0, error) && db->Execute(sql.c_str(), result, error);
    }
    ~SqliteRecords() { std::remove(m_path.c_str()); }
    bool ok() const { return m_ok; }
    CString Connection() const { return CString(("Driver={SQLite3};Database=" + m_path + ";").c_str()); }

private:
    std::string m_path;
    bool m_ok = false;
};

// A sheet with an automatic connection, data set and body bind of ten fields.
std::unique_ptr<CGridCtrl> MakeDatabaseSheet(const CString& connection)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    grid->SetRowCount(2);
    grid->SetColumnCount(11);
    CConnectionDefList& list = grid->GetConnectionList();
    CConnectionDef* db = list.GetConnectionAt(list.AddConnection("db"));
    db->m_strConnectionString = connection;
    db->m_nOpenType = 1;
    CDataSetDef* rows = db->GetDataSetAt(db->NewDataSet("rows"));
    rows->m_strSql = "SELECT * FROM t";
    rows->m_nOpenType = 1;
    CBindInfo* bind = grid->GetBindList().AddBind("body", grid.get());
    bind->SetDataSource("db", "rows");
    bind->SetOpenType(1);
    for (int c = 0; c < 10; ++c) {
        CBindFieldInfo field;
        field.SetFieldName(("f" + std::to_string(c)).c_str());
        field.nCol = c + 1;
        bind->GetFieldList().AddField(field);
    }
    return grid;
}

void BM_FillFromSqlite(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    SqliteRecords file(records);
    if (!file.ok()) {
        state.SkipWithError("the SQLite ODBC driver is not available");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeDatabaseSheet(file.Connection());
        state.ResumeTiming();
        if (grid->FillData() != 1)
            state.SkipWithError("the fill failed");
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_ReadSqliteDataSet(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    SqliteRecords file(records);
    if (!file.ok()) {
        state.SkipWithError("the SQLite ODBC driver is not available");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeDatabaseSheet(file.Connection());
        CConnectionDef* db = grid->GetConnectionList().GetConnectionAt(0);
        state.ResumeTiming();
        if (!db->Open() || !db->GetDataSetAt(0)->Open())
            state.SkipWithError("the data set did not open");
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}

int BigFillRows()
{
    const char* text = std::getenv("KIVO_BENCH_FILL_ROWS");
    const int rows = text != nullptr ? std::atoi(text) : 0;
    return rows > 0 ? rows : 1000000;
}

// The file of `rows` records, made once per size.
SqliteRecords& FileOf(int rows)
{
    static std::map<int, std::unique_ptr<SqliteRecords>> files;
    std::unique_ptr<SqliteRecords>& file = files[rows];
    if (!file)
        file = std::make_unique<SqliteRecords>(rows);
    return *file;
}

SqliteRecords& BigFile()
{
    return FileOf(BigFillRows());
}

const double kMB = 1024.0 * 1024.0;

std::FILE* NoScratchFile()
{
    return nullptr;
}

// One automatic fill of the big file, with `whole` (when given) holding the
// data set's whole result in memory during it.
void MeasureBigFill(benchmark::State& state, bool holdWhole)
{
    SqliteRecords& file = BigFile();
    if (!file.ok()) {
        state.SkipWithError("the SQLite ODBC driver is not available");
        return;
    }
    double peak = 0, sheet = 0, heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeDatabaseSheet(file.Connection());
        std::unique_ptr<IDbConnection> db;
        CDbResult whole;
        malloc_trim(0);
        const size_t before = HeapInUse();
        const double residentBefore = StatusBytes("VmRSS:");
        const bool peakKnown = ResetPeakResident();
        state.ResumeTiming();
        if (holdWhole) {
            // Without a scratch file the table keeps every row in memory,
            // as the recordset did before its rows could move to a file.
            SetScratchFileOpener(&NoScratchFile);
            db = CreateDbConnection();
            CADOException error;
            if (!db->Open(file.Connection(), CString(), CString(), 0, error) ||
                !db->Execute("SELECT * FROM t", whole, error))
                state.SkipWithError("the whole result could not be read");
            SetScratchFileOpener(nullptr);
        }
        if (grid->FillData() != 1)
            state.SkipWithError("the fill failed");
        state.PauseTiming();
        if (peakKnown)
            peak = StatusBytes("VmHWM:") - residentBefore;
        whole = CDbResult();
        db.reset();
        grid->GetConnectionList().CloseAll();
        malloc_trim(0);
        sheet = StatusBytes("VmRSS:") - residentBefore;
        heap = static_cast<double>(HeapInUse() - before);
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = BigFillRows();
    state.counters["peak_MB"] = peak / kMB;
    state.counters["sheet_MB"] = sheet / kMB;
    state.counters["sheet_heap_MB"] = heap / kMB;
    state.counters["over_sheet_MB"] = (peak - sheet) / kMB;
}

void BM_FillFromSqlitePeakMemory(benchmark::State& state)
{
    MeasureBigFill(state, false);
}

void BM_FillFromSqliteHeldWholePeakMemory(benchmark::State& state)
{
    MeasureBigFill(state, true);
}

// The fill in a child process limited to 2 GB of address space: of the big
// file, and of one of half its size. The child reports the fill's result
// (DBFillData: 1 filled, 0 nothing filled), the sheet's rows afterwards and
// its time.
void BM_FillFromSqliteUnder2GB(benchmark::State& state)
{
    const int rows = state.range(0) == 0 ? BigFillRows() : BigFillRows() / 2;
    SqliteRecords& file = FileOf(rows);
    if (!file.ok()) {
        state.SkipWithError("the SQLite ODBC driver is not available");
        return;
    }
    struct Report {
        int result;
        int rows;
        double seconds;
        double peakMB;
        double addressMB;
    } report = {0, 0, 0, 0, 0};
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            struct rlimit limit = {std::uint64_t(2) << 30, std::uint64_t(2) << 30};
            Report r = {-100, 0, 0, 0, 0};
            if (::setrlimit(RLIMIT_AS, &limit) == 0) {
                auto grid = MakeDatabaseSheet(file.Connection());
                const auto start = std::chrono::steady_clock::now();
                r.result = grid->FillData();
                r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                r.rows = grid->GetRowCount();
                r.peakMB = StatusBytes("VmHWM:") / kMB;
                r.addressMB = StatusBytes("VmPeak:") / kMB;
            }
            const bool ok = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        Report r = {-200, 0, 0, 0, 0};
        const bool read = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status))
            r.result = -300;   // the child died
        report = r;
    }
    state.counters["rows"] = rows;
    state.counters["fill_result"] = report.result;
    state.counters["sheet_rows"] = report.rows;
    state.counters["fill_s"] = report.seconds;
    state.counters["child_peak_MB"] = report.peakMB;
    state.counters["child_address_MB"] = report.addressMB;
}

}  // namespace

BENCHMARK(BM_FillFromSqlitePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillFromSqliteHeldWholePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillFromSqliteUnder2GB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FillFromSqlite)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadSqliteDataSet)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillGroupedBody)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
