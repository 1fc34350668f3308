/*
 * Runs SqliteDatabase and its statements against real files in a temporary sandbox. Values go in
 * through bound parameters and come out by column index or name, and failures come back as false,
 * an empty optional or an error step. The later tests cover what callers need for recovery:
 * telling damage from a lock, moving a damaged file aside, and noticing that SQLite has ended a
 * transaction on its own.
 */
#include "platform/foundation/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Sandbox.h"

using platform::SqliteBlob;
using platform::SqliteColumnType;
using platform::SqliteDatabase;
using platform::SqliteStatement;
using platform::SqliteValue;

namespace {

class SqliteDatabaseTest : public testing::Test {
  protected:
    std::filesystem::path file(const char* name) const { return box->root() / name; }
    // Each test gets a new fixture and so a new directory. Databases opened in a test body are
    // closed before the fixture removes it.
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and the temporary stream closes the file before the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(SqliteDatabaseTest, EveryValueKindRoundTripsThroughBoundParametersAcrossAReopen) {
    const std::string hostile = "x'); drop table t; --\"\\%_?\0end";
    const std::string binary("\0\x01\xff'\"", 5);
    // -9007199254740993 is -(2^53 + 1), which a double cannot hold, so a detour through floating
    // point would show. Null, the empty blob and the empty text are three different values and
    // must stay so.
    const std::vector<SqliteValue> values = {nullptr,      42LL,         -9007199254740993LL,
                                             2.5,          hostile,      SqliteBlob{binary},
                                             SqliteBlob{}, std::string()};
    {
        auto db = SqliteDatabase::open(file("v.sqlite"));
        ASSERT_TRUE(db);
        // v has no declared type, so SQLite applies no conversion and stores each value in the
        // kind it was bound with.
        ASSERT_TRUE(db->exec("create table t (n integer, v)"));
        auto insert = db->prepare("insert into t (n, v) values (?, ?)");
        for (std::size_t i = 0; i < values.size(); ++i) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this comes before the binds in each round.
            insert.reset();
            // Parameters count from 1, while the result columns read further down count from 0.
            ASSERT_TRUE(insert.bindInteger(1, static_cast<long long>(i)));
            ASSERT_TRUE(insert.bind(2, values[i]));
            ASSERT_TRUE(insert.run()) << db->lastError();
        }
    }
    // The first connection closed with its block, so what is read now comes from the file.
    auto db = SqliteDatabase::open(file("v.sqlite"), SqliteDatabase::Mode::ReadOnly);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->tableExists("t"));
    auto select = db->prepare("select v from t order by n");
    const SqliteColumnType types[] = {SqliteColumnType::Null,    SqliteColumnType::Integer,
                                      SqliteColumnType::Integer, SqliteColumnType::Float,
                                      SqliteColumnType::Text,    SqliteColumnType::Blob,
                                      SqliteColumnType::Blob,    SqliteColumnType::Text};
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(select.step(), SqliteStatement::Step::Row);
        EXPECT_EQ(select.columnType(0), types[i]) << i;
    }
    EXPECT_EQ(select.step(), SqliteStatement::Step::Done);
    // Returns the statement standing on its row. A failed bind or step is not checked here, but
    // would show up as a missing value in the expectations.
    auto row = [&](long long n) {
        auto s = db->prepare("select v, n from t where n = ?");
        s.bindAll({n});
        s.step();
        return s;
    };
    EXPECT_EQ(row(0).columnText("v"), std::nullopt);
    EXPECT_EQ(row(1).columnInteger("v"), 42);
    EXPECT_EQ(row(2).columnInteger(0), -9007199254740993LL);
    EXPECT_EQ(row(3).columnDouble("v"), 2.5);
    EXPECT_EQ(row(4).columnText(0), hostile);
    EXPECT_EQ(row(5).columnBlob("v"), SqliteBlob{binary});
    EXPECT_EQ(row(6).columnBlob(0), SqliteBlob{});
    // An empty text reads back as a present, empty string, whereas the null in row 0 gives no
    // value.
    EXPECT_EQ(row(7).columnText(0), std::string());
    EXPECT_TRUE(db->tableExists("t"));
}

TEST_F(SqliteDatabaseTest, FailuresAreValues) {
    auto db = SqliteDatabase::open(file("f.sqlite"));
    ASSERT_TRUE(db);
    // Preparing bad SQL still returns a statement object. It is not valid, and its calls report
    // failure one by one.
    auto bad = db->prepare("select from nowhere");
    EXPECT_FALSE(bad.valid());
    EXPECT_FALSE(bad.bindText(1, "x"));
    EXPECT_EQ(bad.step(), SqliteStatement::Step::Error);
    EXPECT_EQ(bad.columnText(0), std::nullopt);
    EXPECT_FALSE(db->lastError().empty());
    // SQLite itself would read an unbound parameter as null and run the statement, so the number
    // of values has to be compared beforehand.
    EXPECT_FALSE(db->run("select ?", {}));          // too few values
    EXPECT_FALSE(db->run("select ?", {1LL, 2LL}));  // too many
    EXPECT_TRUE(db->run("select ?", {1LL}));
    auto one = db->prepare("select 1 as a");
    ASSERT_EQ(one.step(), SqliteStatement::Step::Row);
    EXPECT_EQ(one.columnIndex("b"), std::nullopt);
    EXPECT_EQ(one.columnInteger("b"), std::nullopt);
    EXPECT_EQ(one.columnText(7), std::nullopt);
    EXPECT_EQ(one.columnName(7), "");
    EXPECT_FALSE(SqliteDatabase::open(file("missing/x.sqlite")));
    // ReadWrite does not create a missing file. The default mode does, which is how f.sqlite came
    // into being above.
    EXPECT_FALSE(SqliteDatabase::open(file("absent.sqlite"), SqliteDatabase::Mode::ReadWrite));
}

TEST_F(SqliteDatabaseTest, ColumnExistsSeesAddedColumnsAndNamesAreNotSql) {
    auto db = SqliteDatabase::open(file("c.sqlite"));
    ASSERT_TRUE(db->exec("create table m (a text)"));
    EXPECT_TRUE(db->columnExists("m", "a"));
    EXPECT_FALSE(db->columnExists("m", "b"));
    ASSERT_TRUE(db->exec("alter table m add b blob"));
    EXPECT_TRUE(db->columnExists("m", "b"));
    EXPECT_FALSE(db->columnExists("m'); drop table m; --", "a"));
    // Pasted into a query as text, this name would make the condition true for any table. As a
    // bound value it matches none.
    EXPECT_FALSE(db->tableExists("m' or '1'='1"));
    // Shows that the name containing "drop table" was only compared and never run.
    EXPECT_TRUE(db->tableExists("m"));
}

TEST_F(SqliteDatabaseTest, HealthTellsADatabaseFromGarbageAndMoveAsideKeepsTheFile) {
    // SQLite takes a file of zero length as an empty database, so that one is healthy. The header
    // case starts with the correct 16 bytes, including the closing NUL, and fails on what follows.
    struct Case {
        const char* name;
        std::string bytes;
        bool healthy;
    } cases[] = {
        {"empty.sqlite", "", true},
        {"text.sqlite", "this is not a database at all, just words", false},
        {"header.sqlite", std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'), false},
    };
    for (const auto& c : cases) {
        writeBytes(file(c.name), c.bytes);
        auto db = SqliteDatabase::open(file(c.name));
        // Opening succeeds even for garbage, because SQLite does not read the content until it is
        // needed. The health check is what finds the damage.
        ASSERT_TRUE(db) << c.name;
        EXPECT_EQ(db->isHealthy(), c.healthy) << c.name;
        // Has to follow the health check, since it judges the error that the check left behind.
        EXPECT_EQ(db->lastErrorMeansDamage(), !c.healthy) << c.name;
    }
    auto first = SqliteDatabase::moveAside(file("text.sqlite"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "text.sqlite.damaged");
    EXPECT_FALSE(std::filesystem::exists(file("text.sqlite")));
    writeBytes(file("text.sqlite"), "again");
    auto second = SqliteDatabase::moveAside(file("text.sqlite"));
    ASSERT_TRUE(second);
    // The earlier .damaged file is kept and the next one takes a number, so no moved file
    // overwrites another.
    EXPECT_EQ(second->filename(), "text.sqlite.damaged-2");
    EXPECT_FALSE(SqliteDatabase::moveAside(file("nothing.sqlite")));
}

TEST_F(SqliteDatabaseTest, AFileLockedByAnotherConnectionIsOfUnknownHealthNotDamaged) {
    auto holder = SqliteDatabase::open(file("held.sqlite"));
    // The exclusive transaction stays open, which keeps the second connection from reading the
    // file.
    ASSERT_TRUE(holder->exec("create table t (a); insert into t values (1); begin exclusive"));
    auto db = SqliteDatabase::open(file("held.sqlite"));
    // A short timeout, so the check gives up on the lock quickly.
    db->setBusyTimeout(1);
    EXPECT_EQ(db->checkHealth(), SqliteDatabase::Health::Unknown);
    EXPECT_FALSE(db->lastErrorMeansDamage());
    // Committing releases the lock, and the same connection that could not tell before now finds
    // the file healthy.
    ASSERT_TRUE(holder->commit());
    EXPECT_EQ(db->checkHealth(), SqliteDatabase::Health::Healthy);
}

TEST_F(SqliteDatabaseTest, InTransactionTellsWhenAFailureEndedTheTransaction) {
    auto db = SqliteDatabase::open(file("tx.sqlite"));
    ASSERT_TRUE(
        db->exec("create table t (a); create trigger stop before insert on t when new.a = 2 begin "
                 "select raise(rollback, 'disk full'); end"));
    EXPECT_FALSE(db->inTransaction());
    ASSERT_TRUE(db->begin());
    EXPECT_TRUE(db->run("insert into t values (?)", {1LL}));
    EXPECT_TRUE(db->inTransaction());
    EXPECT_FALSE(db->run("insert into t values (?)", {2LL}));
    // No rollback was called, yet the transaction is over. A caller that carried on would be
    // writing outside any transaction.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(SqliteDatabaseTest, ChangesCountsTheRowsOfTheLastStatement) {
    auto db = SqliteDatabase::open(file("n.sqlite"));
    ASSERT_TRUE(db->exec("create table t (a); insert into t values (1), (1), (2)"));
    ASSERT_TRUE(db->run("update t set a = 3 where a = ?", {1LL}));
    // Two rows held 1. The three rows inserted before are not added to the count.
    EXPECT_EQ(db->changes(), 2);
    EXPECT_TRUE(db->setBusyTimeout(100));
}

}  // namespace
