// The names a log opened in the coming moments takes: the time digest of each hundredth of a
// second from now, as the log builds it ("_%04u-%02u-%02u_%02u%02u%02u%02u", UTC). A test that makes
// a file under each of them first finds an opening in that span on a taken name.
#ifndef QOR_TEST_LOG_NAMES_H
#define QOR_TEST_LOG_NAMES_H

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace qorTest
{
inline std::vector<std::string> timeDigestsFromNow(int hundredths)
{
    std::vector<std::string> digests;
    timeval now;
    gettimeofday(&now, nullptr);
    for (int hundredth = 0; hundredth < hundredths; ++hundredth) {
        const long microseconds = now.tv_usec + hundredth * 10000L;
        const time_t seconds = now.tv_sec + microseconds / 1000000;
        tm fields;
        if (gmtime_r(&seconds, &fields) == nullptr) break;
        char digest[64];
        std::snprintf(digest, sizeof digest, "_%04u-%02u-%02u_%02u%02u%02u%02u", unsigned(fields.tm_year + 1900),
                      unsigned(fields.tm_mon + 1), unsigned(fields.tm_mday), unsigned(fields.tm_hour),
                      unsigned(fields.tm_min), unsigned(fields.tm_sec), unsigned(microseconds % 1000000 / 10000));
        digests.push_back(digest);
    }
    return digests;
}
} // namespace qorTest

#endif
