/*
 * Checks how qor::String splits paths and dotted names, unifies slashes, maps names with bracketed
 * indices to case numbers, prints raw bytes and shares its constants. Most tests walk a table of
 * inputs and expected outputs. Output parameters are filled with a marker before the call, so a
 * row can tell an output written as empty from one that was not written.
 */
#include "qor_hashmap.h"
#include "qor_string.h"

#include <gtest/gtest.h>

#include <string>

namespace stringPathTests {

namespace {

std::string text(const qor::String& s)
{
    return std::string(s.m_data, s.getLength());
}

} // namespace

TEST(StringPath, DirectoryAndFileNames)
{
    const char* const UNTOUCHED = "untouched";
    struct Case {
        const char* path;
        const char* directoryName;
        const char* fileName;
        const char* fileDirectory;
    } cases[] = {
        {"a/b/c.txt", "a/b/", "c.txt", "a/b/"},
        {"a\\b/c", "a\\", "b/c", "a\\"},  // the backslash wins over a later slash
        {"data\\x.qgp", "data\\", "x.qgp", "data\\"},
        {"file", "", "file", UNTOUCHED},
        {"/abc", "/", "abc", "/"},
        {"dir/", "dir/", "", "dir/"},
        {"", "", "", UNTOUCHED},
    };
    for (const Case& c : cases) {
        const qor::String path(c.path);
        EXPECT_EQ(c.directoryName, text(path.getDirectoryName())) << c.path;
        qor::String directory(UNTOUCHED);
        // With no separator, as in "file", the whole text is the file name and the directory
        // output is not written, while getDirectoryName returns an empty string.
        EXPECT_EQ(c.fileName, text(path.getFileName(&directory))) << c.path;
        EXPECT_EQ(c.fileDirectory, text(directory)) << c.path;
        EXPECT_EQ(c.fileName, text(path.getFileName(nullptr))) << c.path;
    }
}

TEST(StringPath, DirectoryRight)
{
    const char* const UNTOUCHED = "untouched";
    struct Case {
        const char* path;
        const char* name;
        const char* directory;
    } cases[] = {
        {"/opt/app/bin64/", "bin64", "/opt/app/"},
        {"/opt/app/bin64/prog", "bin64", "/opt/app/"},
        {"prog", "", UNTOUCHED},
        {"/prog", "", UNTOUCHED},
        {"bin64\\prog", "bin64", UNTOUCHED},
        {"c:\\app\\bin64\\prog", "bin64", "c:\\app\\"},
    };
    for (const Case& c : cases) {
        qor::String directory(UNTOUCHED);
        // The name is the last directory, and text behind the last separator is dropped:
        // "/opt/app/bin64/prog" gives "bin64" and "/opt/app/". "/prog" has no named directory, so
        // the result is empty and the output keeps its marker. "bin64\prog" has a name but nothing
        // before it, which also leaves the output alone.
        EXPECT_EQ(c.name, text(qor::String(c.path).getDirectoryRight(&directory))) << c.path;
        EXPECT_EQ(c.directory, text(directory)) << c.path;
    }
}

TEST(StringPath, AbsolutePathAndSlashes)
{
    EXPECT_TRUE(qor::String("/usr").isAbsolutePath());
    EXPECT_FALSE(qor::String("usr").isAbsolutePath());
    EXPECT_FALSE(qor::String("").isAbsolutePath());
    EXPECT_FALSE(qor::String("\\usr").isAbsolutePath());

    qor::String path("data\\gfx\\a.jpg");
    path.setCoherentPathSlashes();
    EXPECT_EQ("data/gfx/a.jpg", text(path));
    // 14 characters plus the NUL: swapping the slashes must not change the size.
    EXPECT_EQ(15u, path.m_size);
}

TEST(StringPath, PathRoot)
{
    struct Case {
        const char* path;
        const char* root;
        const char* rest;
    } cases[] = {
        {"a.b.c", "a", "b.c"},
        {"enabled", "enabled", ""},
        {".x", "", "x"},
        {"nodes[a.b].x", "nodes[a", "b].x"},
    };
    for (const Case& c : cases) {
        qor::String root("old");
        qor::String rest("old");
        // The split is at the first dot, and brackets do not shield it. Both outputs are
        // overwritten, so a name without a dot empties the rest.
        qor::String::getStringPathRoot(qor::String(c.path), root, rest);
        EXPECT_EQ(c.root, text(root)) << c.path;
        EXPECT_EQ(c.rest, text(rest)) << c.path;
    }
}

TEST(StringPath, CaseNameMaps)
{
    const char* names[] = {"name", "values[i]", "points[i]"};
    // A name's position in the array becomes its case number, and "[i]" marks an entry that
    // accepts an index.
    const qor::HashMap<qor::String, unsigned int>* map = qor::String::createMapOfStringCases(3, names);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(3u, map->getSize());

    const unsigned int KEPT = 99;
    const unsigned int NOT_FOUND = 0xFFFFFFFF;
    struct Case {
        const char* text;
        unsigned int result;
        unsigned int index;
    } cases[] = {
        {"name", 0, KEPT},
        {"values[3]", 1, 3},
        {"values[i]", 1, KEPT},
        {"points[3]x", 2, 3},
        {"points[-1]", 2, 0xFFFFFFFF},
        {"values", NOT_FOUND, KEPT},
        {"Name", NOT_FOUND, KEPT},
        {"values[3", NOT_FOUND, KEPT},
        {"values]3[", NOT_FOUND, KEPT},
        {"other[2]", NOT_FOUND, KEPT},
        {"", NOT_FOUND, KEPT},
    };
    for (const Case& c : cases) {
        unsigned int index = KEPT;
        // "values[3]" is looked up as "values[i]" and yields case 1 with index 3. The literal
        // "values[i]" also finds case 1 but leaves the index alone. Text behind the closing
        // bracket is ignored, and "-1" wraps to 0xFFFFFFFF.
        EXPECT_EQ(c.result, qor::String::getCaseFromString(qor::String(c.text), index, *map)) << c.text;
        EXPECT_EQ(c.index, index) << c.text;
    }
    // The caller owns the map, so it is released after the last lookup.
    delete map;
}


TEST(StringPath, PrintWritesTheBytesAsTheyAre)
{
    testing::internal::CaptureStdout();
    // The percent sequences would be altered if the text were used as a format string.
    qor::String::print(qor::String("100%s %d "));
    qor::String::print(qor::String("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80"));
    qor::String::print(qor::String(""));
    EXPECT_EQ("100%s %d h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80", testing::internal::GetCapturedStdout());
}

TEST(StringPath, SharedConstants)
{
    // Comparing addresses shows that repeated calls return the same object, not equal copies.
    EXPECT_EQ(&qor::String::getConstNull(), &qor::String::getConstNull());
    EXPECT_EQ("null", text(qor::String::getConstNull()));
    EXPECT_EQ(&qor::String::getConstEmpty(), &qor::String::getConstEmpty());
    // The size counts the NUL, so an empty string has size 1.
    EXPECT_EQ(1u, qor::String::getConstEmpty().m_size);
}

} // namespace stringPathTests
