// The store's buffering contract, over the in-memory backend whose contents outlive a store
// (a "relaunch" is a second store over the same contents).
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include "platform/store/MemoryBackend.h"

namespace engine {
namespace {

using Values = std::map<std::string, int32_t>;

class MemoryStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> Launch() {
        return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(disk));
    }
    std::shared_ptr<MemoryBackend::Contents> disk = std::make_shared<MemoryBackend::Contents>();
};

TEST_F(MemoryStoreTest, AbsentKeyReadsZeroAndStoringZeroCreatesTheKey) {
    auto store = Launch();
    EXPECT_EQ(store->GetInt("money"), 0);
    EXPECT_FALSE(store->HasKey("money"));
    store->SetInt("money", 0);
    EXPECT_TRUE(store->HasKey("money"));
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(disk->values, (Values{{"money", 0}}));
}

TEST_F(MemoryStoreTest, WritesAreSeenAtOnceButReachTheBackendOnlyAtCommitAsOneTransaction) {
    auto store = Launch();
    store->SetInt("money", 850);
    store->SetInt("level", 2);
    EXPECT_EQ(store->GetInt("money"), 850);
    EXPECT_EQ(store->All(), (Values{{"level", 2}, {"money", 850}}));
    EXPECT_TRUE(disk->values.empty());

    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(disk->transactions, 1);
    EXPECT_EQ(disk->values, (Values{{"level", 2}, {"money", 850}}));
    EXPECT_FALSE(store->HasPendingWrites());
    // A frame that wrote nothing costs no transaction.
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(disk->transactions, 1);

    store->SetInt("money", 900);  // never committed
    store.reset();
    auto relaunched = Launch();
    EXPECT_EQ(relaunched->GetInt("money"), 850);
    EXPECT_EQ(relaunched->GetInt("level"), 2);
}

TEST_F(MemoryStoreTest, RefusedCommitWritesNothingAndKeepsEveryWriteForTheNextTry) {
    disk->values = {{"money", 10}};
    auto store = Launch();
    store->SetInt("money", 20);
    store->SetInt("level", 3);
    disk->failWrites = true;
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(disk->values, (Values{{"money", 10}}));
    EXPECT_EQ(store->GetInt("money"), 20);  // the game keeps reading its own writes

    store->SetInt("level", 4);  // the newest value of a key is the one that lands
    disk->failWrites = false;
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(disk->values, (Values{{"level", 4}, {"money", 20}}));
    EXPECT_FALSE(store->HasPendingWrites());
}

TEST(InMemoryStore, IsAWorkingEmptyStore) {
    auto store = KeyValueStore::InMemory();
    EXPECT_TRUE(store->All().empty());
    store->SetInt("saleLevel", 1);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("saleLevel"), 1);
}

}  // namespace
}  // namespace engine
