/*
 * Checks the threading primitives: interlocked arithmetic, semaphore, locks, threads, reference
 * counts and thread-local slots. Functions with the signature unsigned int (void*) run on started
 * threads and hand results back through their argument or their exit code. Results written to
 * plain fields are read only after a join, which orders the two threads. The last argument of
 * Thread::start is 0 for threads the test joins and 1 for the one that deletes its own object.
 */
#include "qor_threading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <unistd.h>

namespace {

TEST(Interlocked, WrapAndReturnNewOrOldValues) {
    // The largest 32-bit value: one increment wraps to 0, and one decrement wraps back.
    unsigned int u32 = 4294967295u;
    EXPECT_EQ(qor_interlockedIncrementUInt32(&u32), 0u);
    EXPECT_EQ(u32, 0u);
    EXPECT_EQ(qor_interlockedDecrementUInt32(&u32), 4294967295u);
    EXPECT_EQ(u32, 4294967295u);

    int i32 = 5;
    // The plain operations return the new value, the Exchange ones the value from before: 5 + 3
    // answers 8 here and 5 below.
    EXPECT_EQ(qor_interlockedAddInt32(&i32, 3), 8);
    i32 = 5;
    EXPECT_EQ(qor_interlockedExchangeAddInt32(&i32, 3), 5);
    EXPECT_EQ(i32, 8);
    EXPECT_EQ(qor_interlockedSubtractInt32(&i32, 10), -2);
    EXPECT_EQ(qor_interlockedExchangeSubtractInt32(&i32, 1), -2);
    EXPECT_EQ(i32, -3);

    long i64 = 0;
    EXPECT_EQ(qor_interlockedExchangeSubtractInt64(&i64, 1), 0);
    EXPECT_EQ(i64, -1);
    unsigned long u64 = 0;
    // 0 - 1 wraps to 2^64 - 1 in the unsigned type.
    EXPECT_EQ(qor_interlockedSubtractUInt64(&u64, 1), 18446744073709551615ul);
    EXPECT_EQ(u64, 18446744073709551615ul);

    unsigned int swapped = 7;
    EXPECT_EQ(qor_interlockedExchangeUInt32(&swapped, 42), 7u);
    EXPECT_EQ(swapped, 42u);
    long long64 = 1;
    EXPECT_EQ(qor_interlockedExchangeInt64(&long64, -9), 1);
    EXPECT_EQ(qor_interlockedIncrementInt64(&long64), -8);
    unsigned long add64 = 1;
    EXPECT_EQ(qor_interlockedExchangeAddUInt64(&add64, 2), 1u);
    EXPECT_EQ(add64, 3u);
}

// With a plain ++ here, two threads could read the same value and one of their increments would be
// lost.
unsigned int countUp(void* counter) {
    for (int i = 0; i < 10000; ++i) qor_interlockedIncrementUInt32(static_cast<unsigned int volatile*>(counter));
    return 0;
}

TEST(Interlocked, IncrementsFromSeveralThreadsAreNotLost) {
    unsigned int counter = 0;
    qor::Thread threads[4];
    for (qor::Thread& thread : threads) thread.start(&countUp, &counter, 0);
    // Each thread must be joined before the counter is read and before the counter and the thread
    // objects leave scope: 4 * 10000 = 40000.
    for (qor::Thread& thread : threads) EXPECT_TRUE(thread.join(nullptr));
    EXPECT_EQ(counter, 40000u);
}

TEST(Semaphore, TryWaitCountsAndTimesOut) {
    qor::Semaphore semaphore(0);
    EXPECT_FALSE(semaphore.tryWait(0));
    semaphore.signal();
    EXPECT_TRUE(semaphore.tryWait(0));
    EXPECT_FALSE(semaphore.tryWait(0));
    // The timeout is in milliseconds. The lower bound of 15 instead of 20 tolerates a wait that
    // ends slightly early.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.tryWait(20));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
    semaphore.signal();
    // The signal above has already raised the count to 1, so this wait returns at once; without it
    // the only thread would block forever.
    semaphore.wait();
    EXPECT_FALSE(semaphore.tryWait(0));
}

struct LockProbe {
    qor::RWLock* lock;
    bool_t readResult;
    bool_t writeResult;
};

// Tries both kinds of lock from another thread without blocking. Whatever it obtains it gives back
// at once: a read lock still held would make its own write attempt fail.
unsigned int probeLock(void* argument) {
    LockProbe* probe = static_cast<LockProbe*>(argument);
    probe->readResult = probe->lock->tryReadLock();
    if (probe->readResult) probe->lock->unlock();
    probe->writeResult = probe->lock->tryWriteLock();
    if (probe->writeResult) probe->lock->unlock();
    return 0;
}

TEST(RWLock, ReadersExcludeWritersAndWritersExcludeAll) {
    qor::RWLock lock;
    LockProbe probe{&lock, 0, 0};

    lock.readLock();
    qor::Thread whileRead;
    whileRead.start(&probeLock, &probe, 0);
    // The join comes before the unlock, so both attempts surely happen while the main thread holds
    // the lock.
    whileRead.join(nullptr);
    lock.unlock();
    EXPECT_TRUE(probe.readResult);
    EXPECT_FALSE(probe.writeResult);

    lock.writeLock();
    qor::Thread whileWrite;
    // The probe is reused. Its readResult is 1 from the first round, so a 0 afterwards was written
    // by this run.
    whileWrite.start(&probeLock, &probe, 0);
    whileWrite.join(nullptr);
    lock.unlock();
    EXPECT_FALSE(probe.readResult);
    EXPECT_FALSE(probe.writeResult);

    // Succeeds only if the read and write locks taken above were all given back.
    EXPECT_TRUE(lock.tryWriteLock());
    lock.unlock();
}

TEST(Mutex, IsNotRecursive) {
    qor::Mutex mutex;
    EXPECT_TRUE(mutex.tryLock());
    // The owner's second attempt fails instead of raising a count, so one unlock is enough to free
    // the mutex for the lock() below.
    EXPECT_FALSE(mutex.tryLock());
    mutex.unlock();
    mutex.lock();
    mutex.unlock();
}

unsigned int returnSeven(void*) { return 7; }

TEST(Thread, StartJoinAndExitCode) {
    qor::Thread thread;
    EXPECT_EQ(thread.getNativeId(), 0u);
    thread.start(&returnSeven, nullptr, 0);
    // The id is available as soon as start returns, without waiting for the callback.
    EXPECT_NE(thread.getNativeId(), 0u);
    unsigned int exitCode = 0;
    EXPECT_TRUE(thread.join(&exitCode));
    EXPECT_EQ(exitCode, 7u);
    EXPECT_FALSE(thread.isRunning());
    // The thread was joined once; a second join does not report another exit code.
    exitCode = 0;
    // Unlike a repeated join, the join of a thread that never started answers true, as the next
    // test shows; in both cases the exit code variable is left untouched.
    EXPECT_FALSE(thread.join(&exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST(Thread, NullCallbackLeavesItUnstarted) {
    qor::Thread thread;
    thread.start(nullptr, nullptr, 0);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.getNativeId(), 0u);
    unsigned int exitCode = 99;
    EXPECT_TRUE(thread.join(&exitCode));
    EXPECT_EQ(exitCode, 99u);
}

// Shared between the test and its thread while both run, hence the atomics.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> calls{0};
};

// Keeps its thread alive until the gate opens, so that a second start meets a thread that is still
// running.
unsigned int waitAtGate(void* argument) {
    Gate* gate = static_cast<Gate*>(argument);
    gate->calls++;
    while (!gate->open) usleep(100);
    return 3;
}

TEST(Thread, SecondStartChangesNothingAndJoinWaits) {
    Gate gate;
    qor::Thread thread;
    thread.start(&waitAtGate, &gate, 0);
    unsigned long id = thread.getNativeId();
    Gate other;
    // The other gate is never opened: a callback started on it would count a call and then spin
    // without end.
    thread.start(&waitAtGate, &other, 0);
    EXPECT_EQ(thread.getNativeId(), id);
    while (!thread.isRunning()) usleep(100);
    gate.open = true;
    EXPECT_TRUE(thread.join(nullptr));
    EXPECT_EQ(gate.calls, 1);
    EXPECT_EQ(other.calls, 0);
}

unsigned int signalDone(void* argument) {
    static_cast<qor::Semaphore*>(argument)->signal();
    return 0;
}

TEST(Thread, SelfDeletingThreadCleansUpAfterItself) {
    qor::Semaphore done(0);
    qor::Thread* thread = new qor::Thread();
    // With 1 as last argument the thread owns its object, so the test must neither join nor delete
    // it after this call.
    thread->start(&signalDone, &done, 1);
    EXPECT_TRUE(done.tryWait(5000));
    usleep(20000);  // let the thread delete its object before the leak check runs
}

// Reports its destruction through a flag of the caller, which must outlive the object.
class Payload : public qor::RefCountedData {
public:
    explicit Payload(bool* destroyed) : m_destroyed(destroyed) {}
    ~Payload() override { *m_destroyed = true; }
    unsigned int count() const { return m_refCount; }

private:
    bool* m_destroyed;
};

TEST(RefCountedData, ReleaseDeletesOnlyTheLastOwner) {
    bool destroyed = false;
    Payload* payload = new Payload(&destroyed);
    // A new object has count 0 and one owner. addRef raises the count to 1, the first release
    // lowers it to 0, and only the second release deletes.
    EXPECT_EQ(payload->addRef(), payload);
    EXPECT_EQ(payload->count(), 1u);
    payload->release();
    EXPECT_FALSE(destroyed);
    payload->release();
    EXPECT_TRUE(destroyed);
}

// Answers through the exit code: 1 if this thread finds the slot empty although the main thread
// has filled it.
unsigned int readSlot(void* argument) {
    qor::ThreadLocalStorage* slot = static_cast<qor::ThreadLocalStorage*>(argument);
    return slot->getData() == nullptr ? 1 : 0;
}

TEST(ThreadLocalStorage, EachThreadSeesItsOwnSlot) {
    bool destroyed = false;
    // The payload lives on the stack, so the flag must still be false after the other thread has
    // ended.
    Payload payload(&destroyed);
    qor::ThreadLocalStorage slot;
    EXPECT_EQ(slot.getData(), nullptr);
    slot.setData(&payload);
    EXPECT_EQ(slot.getData(), &payload);
    qor::Thread thread;
    thread.start(&readSlot, &slot, 0);
    unsigned int sawNull = 0;
    thread.join(&sawNull);
    EXPECT_EQ(sawNull, 1u);
    EXPECT_FALSE(destroyed);
}

TEST(Threading, ThreadIdIsTheKernelId) {
    EXPECT_EQ(qor_getCurrentThreadId(), static_cast<int>(gettid()));
}

} // namespace
