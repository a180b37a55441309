/*
 * Wraps POSIX mutexes, read-write locks, semaphores, thread-specific keys and threads in small
 * classes, and supplies atomic arithmetic on four integer types. The atomic functions carry the
 * shared state of the other parts: the reference count and the running count of a thread. A thread
 * object passes itself to the new thread, whose entry function runs the stored callback and
 * returns its exit code through join, or deletes the object when it was started as self-deleting.
 */
#include "qor_threading.h"

#include <cerrno>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace qor {

// The count holds references beyond the first: starting from 0, one addRef means that the second
// release deletes the object, not the first.
RefCountedData* RefCountedData::addRef() {
    qor_interlockedIncrementUInt32(&m_refCount);
    return this;
}

void RefCountedData::release() {
    if (m_refCount != 0)
        qor_interlockedDecrementUInt32(&m_refCount);
    else
        delete this;
}

// Default attributes give no recursive locking, so a thread that holds the mutex must not lock it
// again.
Mutex::Mutex() { pthread_mutex_init(&m_mutex, nullptr); }
Mutex::~Mutex() { pthread_mutex_destroy(&m_mutex); }
void Mutex::lock() { pthread_mutex_lock(&m_mutex); }
bool_t Mutex::tryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }
void Mutex::unlock() { pthread_mutex_unlock(&m_mutex); }

RWLock::RWLock() { pthread_rwlock_init(&m_lock, nullptr); }
RWLock::~RWLock() { pthread_rwlock_destroy(&m_lock); }
void RWLock::readLock() { pthread_rwlock_rdlock(&m_lock); }
bool_t RWLock::tryReadLock() { return pthread_rwlock_tryrdlock(&m_lock) == 0; }
void RWLock::writeLock() { pthread_rwlock_wrlock(&m_lock); }
bool_t RWLock::tryWriteLock() { return pthread_rwlock_trywrlock(&m_lock) == 0; }
// Ends a read lock and a write lock alike; the calling thread must hold one of them.
void RWLock::unlock() { pthread_rwlock_unlock(&m_lock); }

Semaphore::Semaphore(unsigned int count) { sem_init(&m_semaphore, 0, count); }
Semaphore::~Semaphore() { sem_destroy(&m_semaphore); }

// A signal handler can interrupt the wait before a count was taken, so EINTR starts it again.
void Semaphore::wait() {
    while (sem_wait(&m_semaphore) != 0 && errno == EINTR) {
    }
}

// A timeout of 0 only polls and never blocks.
bool_t Semaphore::tryWait(unsigned int timeoutMs) {
    if (timeoutMs == 0) return sem_trywait(&m_semaphore) == 0;

    // The deadline is absolute on the real-time clock, as the timed wait expects.
    timeval now;
    gettimeofday(&now, nullptr);
    // The microseconds and the part of the timeout below a second can add up to more than a
    // second, while tv_nsec must stay below 1000000000. With tv_usec 900000 and a timeout of 2300
    // ms the sum is 1200000000: one second carries into tv_sec, which grows by 3, and 200000000
    // remains.
    long nanoseconds = now.tv_usec * 1000L + static_cast<long>(timeoutMs % 1000) * 1000000L;
    timespec deadline;
    deadline.tv_sec = now.tv_sec + timeoutMs / 1000 + nanoseconds / 1000000000L;
    deadline.tv_nsec = nanoseconds % 1000000000L;

    int result;
    // Because the deadline is absolute, a retry after EINTR does not lengthen the total wait.
    while ((result = sem_timedwait(&m_semaphore, &deadline)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

void Semaphore::signal() { sem_post(&m_semaphore); }

// The key has no destructor, so a thread's exit does not release the stored object. setData leaves
// the reference count alone too; callers manage both.
ThreadLocalStorage::ThreadLocalStorage() { pthread_key_create(&m_key, nullptr); }
ThreadLocalStorage::~ThreadLocalStorage() { pthread_key_delete(m_key); }
RefCountedData* ThreadLocalStorage::getData() { return static_cast<RefCountedData*>(pthread_getspecific(m_key)); }
void ThreadLocalStorage::setData(RefCountedData* data) { pthread_setspecific(m_key, data); }

Thread::Thread()
    : m_handle(0), m_nativeId(0), m_callback(nullptr), m_userPointer(nullptr), m_runningCount(0),
      m_selfDeleting(0), m_joined(0) {}

Thread::~Thread() {}

void Thread::start(callback_FUNC callback, void* userPointer, bool_t selfDeleting) {
    if (callback == nullptr || m_handle != 0) return;

    // Every field is set before the thread exists: a self-deleting thread may delete this
    // object at any moment after creation, so nothing touches it once pthread_create returned.
    m_callback = callback;
    m_userPointer = userPointer;
    m_selfDeleting = selfDeleting;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (selfDeleting) pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);

    pthread_t handle;
    if (selfDeleting) {
        pthread_create(&handle, &attributes, &Thread::threadFunction, this);
    } else if (pthread_create(&handle, &attributes, &Thread::threadFunction, this) == 0) {
        // Only a joinable thread gets a handle. It stays 0 after a failed creation, so start can
        // be tried again.
        m_handle = static_cast<unsigned long>(handle);
        m_nativeId = m_handle;
    }
    pthread_attr_destroy(&attributes);
}

// The new thread raises the count itself, so this can still give false just after start has
// returned.
bool_t Thread::isRunning() { return m_runningCount != 0; }

// Blocks until the thread ends. Without a handle it returns 1 at once and leaves *exitCode
// unwritten; a second join returns 0.
bool_t Thread::join(unsigned int* exitCode) {
    if (m_handle == 0) return 1;
    // A joinable thread is joined exactly once, whether or not its callback is still running.
    if (m_joined) return 0;
    void* result = nullptr;
    if (pthread_join(static_cast<pthread_t>(m_handle), &result) != 0) return 0;
    m_joined = 1;
    if (exitCode != nullptr) *exitCode = static_cast<unsigned int>(reinterpret_cast<unsigned long>(result));
    return 1;
}

// This is the pthread handle, not the kernel id that qor_getCurrentThreadId returns, so the two
// must not be compared.
unsigned long Thread::getNativeId() { return m_nativeId; }

void* Thread::threadFunction(void* argument) {
    Thread* thread = static_cast<Thread*>(argument);
    qor_interlockedIncrementUInt32(&thread->m_runningCount);
    unsigned int exitCode = thread->m_callback(thread->m_userPointer);
    qor_interlockedDecrementUInt32(&thread->m_runningCount);
    // The exit code is already in a local, so the return below does not touch the deleted object.
    // A self-deleting Thread must therefore come from new.
    if (thread->m_selfDeleting) delete thread;
    return reinterpret_cast<void*>(static_cast<unsigned long>(exitCode));
}

} // namespace qor

int qor_getCurrentThreadId() { return static_cast<int>(syscall(SYS_gettid)); }

// Sequentially consistent read-modify-write; unsigned arithmetic so every wrap is defined.
#define QOR_DEFINE_INTERLOCKED(Suffix, T)                                                                   \
    T qor_interlockedIncrement##Suffix(T volatile* variable) {                                              \
        return __atomic_add_fetch(variable, static_cast<T>(1), __ATOMIC_SEQ_CST);                                        \
    }                                                                                                       \
    T qor_interlockedDecrement##Suffix(T volatile* variable) {                                              \
        return __atomic_sub_fetch(variable, static_cast<T>(1), __ATOMIC_SEQ_CST);                                        \
    }                                                                                                       \
    T qor_interlockedAdd##Suffix(T volatile* variable, T value) {                                           \
        return __atomic_add_fetch(variable, value, __ATOMIC_SEQ_CST);                                       \
    }                                                                                                       \
    T qor_interlockedSubtract##Suffix(T volatile* variable, T value) {                                      \
        return __atomic_sub_fetch(variable, value, __ATOMIC_SEQ_CST);                                       \
    }                                                                                                       \
    T qor_interlockedExchangeAdd##Suffix(T volatile* variable, T value) {                                   \
        return __atomic_fetch_add(variable, value, __ATOMIC_SEQ_CST);                                       \
    }                                                                                                       \
    T qor_interlockedExchangeSubtract##Suffix(T volatile* variable, T value) {                              \
        return __atomic_fetch_sub(variable, value, __ATOMIC_SEQ_CST);                                       \
    }                                                                                                       \
    T qor_interlockedExchange##Suffix(T volatile* variable, T value) {                                      \
        return __atomic_exchange_n(variable, value, __ATOMIC_SEQ_CST);                                      \
    }

// Increment, Decrement, Add and Subtract return the new value, the Exchange forms the old one: on
// 5, Add with 3 returns 8 and ExchangeAdd with 3 returns 5.
QOR_DEFINE_INTERLOCKED(Int32, int)
QOR_DEFINE_INTERLOCKED(UInt32, unsigned int)
QOR_DEFINE_INTERLOCKED(Int64, long)
QOR_DEFINE_INTERLOCKED(UInt64, unsigned long)

#undef QOR_DEFINE_INTERLOCKED
