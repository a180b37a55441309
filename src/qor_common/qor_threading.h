// Concurrency primitives over POSIX threads: locks, semaphore, threads, thread-local slot, atomics.
#ifndef QOR_THREADING_H
#define QOR_THREADING_H

#include "qor_types.h"

#include <pthread.h>
#include <semaphore.h>

namespace qor {

// Reference-counted payload: the count holds the extra owners (0 for a single owner).
class RefCountedData {
public:
    // Starts at 0 because the creator is the one owner that the count leaves out, so a new object
    // is already owned once before anyone calls addRef.
    RefCountedData() : m_refCount(0) {}
    // Virtual so that deleting a derived payload through a RefCountedData pointer runs the derived
    // destructor.
    virtual ~RefCountedData() {}
    RefCountedData* addRef();
    void release();

protected:
    // The volatile unsigned int matches the parameter type of the UInt32 atomic operations
    // declared below, so the address of the count can be passed to them without a cast.
    volatile unsigned int m_refCount;
};

// Copying is deleted because POSIX leaves the use of a copied pthread_mutex_t undefined. A class
// with a Mutex member therefore gets no implicit copy operations either.
class Mutex {
public:
    Mutex();
    ~Mutex();
    void lock();
    bool_t tryLock();
    void unlock();

private:
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    pthread_mutex_t m_mutex;
};

// One unlock serves both modes, as in POSIX, where the same call releases a read or a write hold.
// A thread that holds the read lock must not ask for the write lock, since it could wait for
// itself.
class RWLock {
public:
    RWLock();
    ~RWLock();
    void readLock();
    bool_t tryReadLock();
    void writeLock();
    bool_t tryWriteLock();
    void unlock();

private:
    RWLock(const RWLock&) = delete;
    RWLock& operator=(const RWLock&) = delete;
    pthread_rwlock_t m_lock;
};

class Semaphore {
public:
    explicit Semaphore(unsigned int count);
    ~Semaphore();
    void wait();
    bool_t tryWait(unsigned int timeoutMs);
    void signal();

private:
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;
    sem_t m_semaphore;
};

// A pthread key is shared by the whole process but holds a separate value in each thread, null
// until that thread sets one. Keys are a limited resource, so instances should be few.
class ThreadLocalStorage {
public:
    ThreadLocalStorage();
    ~ThreadLocalStorage();
    RefCountedData* getData();
    void setData(RefCountedData* data);

private:
    ThreadLocalStorage(const ThreadLocalStorage&) = delete;
    ThreadLocalStorage& operator=(const ThreadLocalStorage&) = delete;
    pthread_key_t m_key;
};

class Thread {
public:
    typedef unsigned int (*callback_FUNC)(void* userPointer);

    Thread();
    virtual ~Thread();
    void start(callback_FUNC callback, void* userPointer, bool_t selfDeleting);
    bool_t isRunning();
    bool_t join(unsigned int* exitCode);
    unsigned long getNativeId();
    // Static because pthread_create takes a plain void*(void*) function, which a member function
    // with a hidden this pointer cannot be.
    static void* threadFunction(void* thread);

private:
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    unsigned long m_handle;
    unsigned long m_nativeId;
    callback_FUNC m_callback;
    void* m_userPointer;
    volatile unsigned int m_runningCount;
    bool_t m_selfDeleting;
    bool_t m_joined;
};

} // namespace qor

int qor_getCurrentThreadId();

// Atomic read-modify-write operations; Increment/Decrement/Add/Subtract return the new value,
// ExchangeAdd/ExchangeSubtract/Exchange the old one.
#define QOR_DECLARE_INTERLOCKED(Suffix, T)                                       \
    T qor_interlockedIncrement##Suffix(T volatile* variable);                    \
    T qor_interlockedDecrement##Suffix(T volatile* variable);                    \
    T qor_interlockedAdd##Suffix(T volatile* variable, T value);                 \
    T qor_interlockedSubtract##Suffix(T volatile* variable, T value);            \
    T qor_interlockedExchangeAdd##Suffix(T volatile* variable, T value);         \
    T qor_interlockedExchangeSubtract##Suffix(T volatile* variable, T value);    \
    T qor_interlockedExchange##Suffix(T volatile* variable, T value);

// Each use declares seven functions for one width, for example qor_interlockedAddInt32(int
// volatile*, int). The 64-bit pairs rely on long having 64 bits, as on 64-bit Linux.
QOR_DECLARE_INTERLOCKED(Int32, int)
QOR_DECLARE_INTERLOCKED(UInt32, unsigned int)
QOR_DECLARE_INTERLOCKED(Int64, long)
QOR_DECLARE_INTERLOCKED(UInt64, unsigned long)

#undef QOR_DECLARE_INTERLOCKED

#endif
