// Recording companions for the wrapper tests: a fake implementation hands one of these out as its
// companion, and the test reads which lifecycle levels the wrapper ran with which arguments.
#ifndef QOR_TEST_COMPANION_TEST_SUPPORT_H
#define QOR_TEST_COMPANION_TEST_SUPPORT_H

#include "wrapper_test_support.h"

#include <string>
#include <vector>

namespace wrapperTest {

// A companion of the init and release levels only.
template <class Reserved>
class RecordingInitReleaseCompanion : public Reserved {
public:
    void init_This() override { m_calls.push_back("init_This"); }
    void release_This() override { m_calls.push_back("release_This"); }
    void release() override { m_calls.push_back("release"); }

    std::vector<std::string> m_calls;
};

// A companion of the five levels. Both write levels are defined: the one the companion declares
// overrides it, the other is never reached. The owner pointer is only checked, never used.
template <class Reserved, class Owner, class Source>
class RecordingCompanion : public Reserved {
public:
    RecordingCompanion() : Reserved(reinterpret_cast<Owner*>(this)) {}

    void init_This() override { m_calls.push_back("init_This"); }
    void release_This() override { m_calls.push_back("release_This"); }
    void copy_Backwards(const Source* source) override
    {
        m_calls.push_back(describeCall<const Source*>("copy_Backwards", source));
    }
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) override
    {
        m_calls.push_back(describeCall<qor::IDeserializer*>("readSerialized_Backwards", deserializer));
        return 1;
    }
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        m_calls.push_back(describeCall<qor::ISerializer*, bool_t, bool_t, bool_t&>(
            "writeSerialized_Backwards", serializer, propertyPass, headerPass, headerFlag));
        return 1;
    }
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t children)
    {
        m_calls.push_back(describeCall<qor::ISerializer*, bool_t, bool_t, bool_t&, bool_t>(
            "writeSerialized_Backwards", serializer, propertyPass, headerPass, headerFlag, children));
        return 1;
    }
    void release() override { m_calls.push_back("release"); }

    std::vector<std::string> m_calls;
};

} // namespace wrapperTest

// The companion a fake hands out for the companion type Reserved: one object per type for the whole
// run, so the forwarding check of the companion getter and the lifecycle tests see the same one.
#define WRAPPER_TEST_FAKE_COMPANION(Reserved, Companion) \
    namespace wrapperTest { \
    template <> \
    struct FakeResult<Reserved*> { \
        static Companion& companion() \
        { \
            static Companion instance; \
            return instance; \
        } \
        static Reserved* make(const char*) { return &companion(); } \
    }; \
    }

#endif
