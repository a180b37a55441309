#include "qor_countedReference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts like a framework object (0 means one owner) and records when it would be deleted: a
// release below 0 is the fault a holder must never cause.
struct CountedFake {
    int m_count = 0;
    bool m_deleted = false;
    CountedFake* addRef()
    {
        EXPECT_FALSE(m_deleted) << "reference added to a deleted object";
        ++m_count;
        return this;
    }
    void release()
    {
        if (m_count == 0) m_deleted = true;
        else --m_count;
    }
};

TEST(CountedReference, SettersKeepOneReferenceAndReleaseThePreviousObject)
{
    CountedFake first, second;
    {
        qor::CountedReference<CountedFake> holder;
        EXPECT_EQ(holder.get(1), nullptr);

        holder.set(&first);
        EXPECT_EQ(holder.get(0), &first);
        EXPECT_EQ(first.m_count, 1);

        // The object already held, with no other owner left: it stays held and alive.
        first.m_count = 0;
        holder.set(&first);
        EXPECT_FALSE(first.m_deleted);
        EXPECT_EQ(first.m_count, 0);
        first.m_count = 1;

        holder.set(&second);
        EXPECT_EQ(first.m_count, 0);
        EXPECT_EQ(second.m_count, 1);

        EXPECT_EQ(holder.get(1), &second);
        EXPECT_EQ(second.m_count, 2);
        second.release();

        holder.set(nullptr);
        EXPECT_EQ(second.m_count, 0);
        EXPECT_EQ(holder.peek(), nullptr);

        holder.set(&first);
    }
    // Destruction gives the reference back.
    EXPECT_EQ(first.m_count, 0);
    EXPECT_FALSE(first.m_deleted);
    EXPECT_FALSE(second.m_deleted);
}

TEST(CountedReference, AdoptTakesOverTheCallersReference)
{
    CountedFake object;
    qor::CountedReference<CountedFake> holder;
    object.addRef();
    holder.adopt(&object);
    EXPECT_EQ(object.m_count, 1);
    // A second reference on the object already held: the holder keeps one.
    object.addRef();
    holder.adopt(&object);
    EXPECT_EQ(object.m_count, 1);
    holder.clear();
    EXPECT_EQ(object.m_count, 0);
    EXPECT_FALSE(object.m_deleted);
}

TEST(CountedReference, RawSlotsFollowTheSameRule)
{
    CountedFake object;
    CountedFake* slot = nullptr;
    qor::countedSet(slot, &object);
    object.m_count = 0;
    qor::countedSet(slot, &object);
    EXPECT_FALSE(object.m_deleted);
    EXPECT_EQ(qor::countedGet(slot, 0), &object);
    EXPECT_EQ(object.m_count, 0);
    qor::countedSet(slot, static_cast<CountedFake*>(nullptr));
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(object.m_deleted);
}

} // namespace
