// Font faces: key and built-in name rules, the installed-file scan on fixture folders, the
// built-in bundle, and sizes and metrics with FreeType as the oracle on the same face.
#include "system_test_support.h"

#include "qor_file.h"
#include "qor_systemFont.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

namespace systemFontTests {

namespace {

using systemTest::LogCapture;
using systemTest::TemporaryFolder;

// A face handle of the module is the FreeType face itself, so the tests read FreeType's own fields
// through this cast and compare them with what the services report.
FT_Face ftFace(qor::FontFace face) { return static_cast<FT_Face>(face); }

// SetUp starts the registry before each test body, so a test may call the module's services
// straight away.
class SystemFonts : public testing::Test {
protected:
    void SetUp() override { systemTest::startRegistry(); }

    std::string packaged(const std::string& name) { return systemTest::packagedFontFolder() + "/" + name; }
    // Probes one file on behalf of the entire package. The tests copy other faces from the same
    // folder later, and each of those copies has its own ASSERT.
    void requirePackagedFonts()
    {
        std::ifstream probe(packaged("LiberationSans-Regular.ttf"));
        QOR_REQUIRE_ENVIRONMENT(static_cast<bool>(probe), "fonts-liberation is not installed");
    }

    // The installed faces as the module scans them.
    qor::HashMap<qor::String, qor::String> installedFaces()
    {
        // Runs the module's own scan over its own root list, so expectations built on the result
        // follow whatever fonts the machine has. A test asks this map whether a family is
        // installed instead of assuming it.
        qor::List<qor::String> roots;
        for (const char* root : qor::INSTALLED_FONT_ROOTS) roots.pushBack(qor::String(root));
        qor::HashMap<qor::String, qor::String> faces;
        qor::scanInstalledFontFiles(roots, faces);
        return faces;
    }
};

TEST_F(SystemFonts, FaceKeysAndBuiltInNames)
{
    // The key is family, bold and italic joined by bars. Flags are reduced to 0 or 1, so italic 7
    // ends as 1 and two requests that differ only in the size of a nonzero flag meet at the same
    // key. An empty family is legal and leaves a key that starts with the bar.
    EXPECT_TRUE(qor::getFontFaceKey("Liberation Sans", 1, 0) == "Liberation Sans|1|0");
    EXPECT_TRUE(qor::getFontFaceKey("", 0, 7) == "|0|1");
    struct Case {
        const char* family;
        unsigned char bold;
        unsigned char italic;
        const char* name;
    };
    // The style word is appended to the family, with bold 2 counting as bold. Cascadia is the
    // exception and keeps its bare name even when bold and italic are both set. "Sans" gets the
    // ordinary suffix although the bundle holds no face of that name, so the name alone does not
    // promise that a face will open.
    const Case cases[] = {
        {"Liberation Serif", 0, 0, "Liberation Serif Regular"},   {"Liberation Serif", 1, 0, "Liberation Serif Bold"},
        {"Liberation Serif", 0, 1, "Liberation Serif Italic"},    {"Liberation Serif", 1, 1, "Liberation Serif BoldItalic"},
        {"Liberation Sans", 2, 0, "Liberation Sans Bold"},        {"Cascadia", 0, 0, "Cascadia"},
        {"Cascadia", 1, 1, "Cascadia"},                           {"Sans", 0, 0, "Sans Regular"},
    };
    for (const Case& c : cases) {
        qor::FontDescription description(c.family, 12, c.bold, c.italic, 0, 0);
        EXPECT_TRUE(qor::getBuiltInFontFaceName(description) == c.name) << c.name;
    }
}

TEST_F(SystemFonts, ScanRegistersTheFirstFileOfEachFamilyAndStyle)
{
    requirePackagedFonts();
    TemporaryFolder first;
    TemporaryFolder second;
    first.makeFolder("a");
    first.makeFolder("b");
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSans-Regular.ttf"), first.path("a/one.ttf")));
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSans-Regular.ttf"), first.path("b/two.ttf")));
    // This copy and open.otf are whole, valid faces, so their absence from the result can only
    // come from their names: the scan takes the lower-case .ttf extension alone.
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSerif-Bold.ttf"), first.path("upper.TTF")));
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSerif-Italic.ttf"), first.path("open.otf")));
    // This one has the right extension but must fail to open as a face. The scan has to log it and
    // carry on, and the last check of the test reads that line.
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSans-Bold.ttf"), first.path("broken.ttf"), 100));
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSerif-BoldItalic.ttf"), second.path("later.ttf")));
    // The same family and style in the second root: the first root's file stays.
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSans-Regular.ttf"), second.path("third.ttf")));

    // Which of the two copies the listing reaches first is the listing's own order.
    qor::List<qor::String> listing;
    // Uses the same listing function to predict the winner, so the test depends on no sorting. The
    // copies in a and b show up only because the listing descends into subfolders. The empty()
    // test keeps the first match; if neither copy were listed, firstCopy would stay empty and the
    // comparison with the registered path would fail.
    qor_getFilesListInDirectory(first.m_path.c_str(), listing, 1);
    std::string firstCopy;
    for (qor::List<qor::String>::iterator file = listing.begin(); file != listing.end(); ++file)
        if (firstCopy.empty() && (std::string(file->m_data).find("/one.ttf") != std::string::npos ||
                                  std::string(file->m_data).find("/two.ttf") != std::string::npos))
            firstCopy = file->m_data;

    qor::List<qor::String> roots;
    // The order of these two calls matters: roots are scanned in list order and the first file to
    // claim a key keeps it, so swapping them would let third.ttf win.
    roots.pushBack(qor::String(first.m_path.c_str()));
    roots.pushBack(qor::String(second.m_path.c_str()));
    qor::HashMap<qor::String, qor::String> faces;
    LogCapture log;
    qor::scanInstalledFontFiles(roots, faces);
    // Seven files leave two entries. The three copies of the regular Sans share the key
    // "Liberation Sans|0|0", and later.ttf gives "Liberation Serif|1|1". The other three drop out,
    // two by extension and one because it does not open.
    EXPECT_EQ(faces.getSize(), 2u);
    qor::HashMap<qor::String, qor::String>::iterator regular = faces.find("Liberation Sans|0|0");
    ASSERT_NE(regular, faces.end());
    EXPECT_EQ(std::string(regular->m_second.m_data), firstCopy);
    // later.ttf lies in the second root, so finding it shows that the broken file in the first
    // root did not end the whole scan.
    EXPECT_NE(faces.find("Liberation Serif|1|1"), faces.end());
    EXPECT_TRUE(log.hasLine({"DEBUG", "void* qor::extern_createFontFaceFromDescription(const FontDescription&)",
                             "Unable to load font face: " + first.path("broken.ttf") + ". Skip"}));
}

TEST_F(SystemFonts, UnreadableFolderEndsOnlyItsRootsListing)
{
    requirePackagedFonts();
    if (geteuid() == 0) GTEST_SKIP() << "root reads a folder of mode 000";
    TemporaryFolder locked;
    TemporaryFolder open;
    locked.makeFolder("closed");
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSans-Italic.ttf"), locked.path("closed/hidden.ttf")));
    // The mode is taken away only after the copy, because nothing could be written into the folder
    // afterwards.
    chmod(locked.path("closed").c_str(), 0);
    ASSERT_TRUE(systemTest::copyFile(packaged("LiberationSerif-Regular.ttf"), open.path("seen.ttf")));
    qor::List<qor::String> roots;
    roots.pushBack(qor::String(locked.m_path.c_str()));
    roots.pushBack(qor::String(open.m_path.c_str()));
    qor::HashMap<qor::String, qor::String> faces;
    qor::scanInstalledFontFiles(roots, faces);
    // One entry means the locked folder added nothing and the second root was still scanned. Had
    // the failure ended the scan, the map would be empty.
    EXPECT_EQ(faces.getSize(), 1u);
    EXPECT_NE(faces.find("Liberation Serif|0|0"), faces.end());
}

TEST_F(SystemFonts, BuiltInFacesShareOneInflatedFile)
{
    qor::FontFace first = qor::openBuiltInFontFace("Liberation Serif BoldItalic");
    ASSERT_NE(first, nullptr);
    // The address is taken after the first open and compared after the second. The same address
    // means the second open reused the inflated bytes instead of inflating the file again.
    const qor::Array<unsigned char>* data = qor::findInflatedFontData("Liberation Serif BoldItalic");
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->m_size, 0u);
    EXPECT_LE(data->m_size, 200000u);
    qor::FontFace second = qor::openBuiltInFontFace("Liberation Serif BoldItalic");
    ASSERT_NE(second, nullptr);
    // The bytes are shared but the faces are not: each open gives a handle of its own, with its
    // own size and its own deletion.
    EXPECT_NE(first, second);
    EXPECT_EQ(qor::findInflatedFontData("Liberation Serif BoldItalic"), data);
    EXPECT_STREQ(ftFace(first)->family_name, "Liberation Serif");
    // The mask leaves out other style bits FreeType may set, so the comparison is about bold and
    // italic alone.
    EXPECT_EQ(ftFace(first)->style_flags & (FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC),
              FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC);

    // Every bundled face opens; the monospace stand-in answers to "Cascadia".
    for (const char* name : {"Cascadia", "Liberation Sans Bold", "Liberation Sans BoldItalic", "Liberation Sans Italic",
                             "Liberation Sans Regular", "Liberation Serif Bold", "Liberation Serif Italic",
                             "Liberation Serif Regular"}) {
        qor::FontFace face = qor::openBuiltInFontFace(name);
        ASSERT_NE(face, nullptr) << name;
        if (std::string(name) == "Cascadia") {
            EXPECT_STREQ(ftFace(face)->family_name, "Liberation Mono");
        }
        EXPECT_TRUE(qor_system_deleteFontFace(face));
    }
    // A name outside the bundle gives null without a log line. "Liberation Sans" lacks its style
    // word, and "Sans Regular" is what the naming rule makes of the family "Sans".
    LogCapture log;
    EXPECT_EQ(qor::openBuiltInFontFace("Liberation Sans"), nullptr);
    EXPECT_EQ(qor::openBuiltInFontFace("Sans Regular"), nullptr);
    EXPECT_EQ(log.text(), "");
    // Each handle is deleted once by the test that opened it; deleting one leaves the other valid,
    // although both rest on the same inflated file.
    EXPECT_TRUE(qor_system_deleteFontFace(second));
    EXPECT_TRUE(qor_system_deleteFontFace(first));
}

TEST_F(SystemFonts, RequestsGiveDistinctFacesFromInstalledFilesOrTheBundle)
{
    // Scanned before the requests so that the checks below can tell an installed family from a
    // bundled one and hold on machines with different fonts.
    qor::HashMap<qor::String, qor::String> installed = installedFaces();
    qor::FontDescription serif("Liberation Serif", 12, 1, 0, 0, 0);
    qor::FontFace first = qor_system_createFontFaceFromDescription(serif);
    qor::FontFace second = qor_system_createFontFaceFromDescription(serif);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(ftFace(first)->family_name, "Liberation Serif");
    EXPECT_TRUE(qor_system_deleteFontFace(first));
    // The first face is already gone, so a successful resize shows the second does not depend on
    // it. Width 0 tells FreeType to use the height for both.
    EXPECT_EQ(FT_Set_Pixel_Sizes(ftFace(second), 0, 20), 0);
    EXPECT_TRUE(qor_system_deleteFontFace(second));

    // "Sans" is matched literally: only an installed family of that very name serves it.
    qor::FontFace sans = qor_system_createFontFaceFromDescription(qor::FontDescription());
    // A default description asks for the plain style of "Sans". Its built-in name, "Sans Regular",
    // is not in the bundle, so the result is null unless the scan found that exact key.
    EXPECT_EQ(sans != nullptr, installed.find("Sans|0|0") != installed.end());
    if (sans != nullptr) qor_system_deleteFontFace(sans);

    // "Cascadia" serves every style from one face when no such family is installed.
    for (unsigned char style = 0; style < 4; ++style) {
        // Bit 0 of style is bold and bit 1 is italic: 2 gives bold 0 and italic 1, 3 gives both.
        // The four rounds cover every combination.
        qor::FontDescription cascadia("Cascadia", 12, style & 1, style >> 1, 0, 0);
        qor::FontFace face = qor_system_createFontFaceFromDescription(cascadia);
        ASSERT_NE(face, nullptr);
        if (installed.find(qor::getFontFaceKey("Cascadia", style & 1, style >> 1)) == installed.end()) {
            EXPECT_STREQ(ftFace(face)->family_name, "Liberation Mono");
        }
        qor_system_deleteFontFace(face);
    }
    LogCapture log;
    // An unknown family is an ordinary outcome, answered with null and no log line, so callers
    // have to check the handle.
    EXPECT_EQ(qor_system_createFontFaceFromDescription(qor::FontDescription("No Such Family", 12, 0, 0, 0, 0)), nullptr);
    EXPECT_EQ(log.text(), "");
}

TEST_F(SystemFonts, DeletingANullFaceIsRefused)
{
    LogCapture log;
    EXPECT_FALSE(qor_system_deleteFontFace(nullptr));
    // Deleting null warns, while the size and metrics calls accept a null face silently;
    // NullFaceAnswersFalseWithoutLogging checks that other half.
    EXPECT_TRUE(log.hasLine({"WARNING", "bool_t qor::extern_deleteFontFace(FontFace)", "Unable to delete font face: 0x"}));
}

TEST_F(SystemFonts, SizesAndMetricsFollowFreeType)
{
    qor::FontFace face = qor::openBuiltInFontFace("Liberation Sans Regular");
    ASSERT_NE(face, nullptr);
    // The fraction is cut off, not rounded: 12.9 becomes 12 pixels, where rounding would give 13.
    EXPECT_TRUE(qor_system_setFontSize(face, 12.9f));
    EXPECT_EQ(ftFace(face)->size->metrics.y_ppem, 12);
    qor::FontSizeMetrics metrics;
    // Bytes of 0x7F make floats near 3.4e38, so a field the call failed to write could not pass
    // the comparisons below.
    std::memset(&metrics, 0x7F, sizeof(metrics));
    EXPECT_TRUE(qor_system_getFontSizeMetrics(face, metrics));
    const FT_Size_Metrics& pixel = ftFace(face)->size->metrics;
    // FreeType keeps these figures in 26.6 fixed point, 64 units to the pixel, hence the division.
    // The reference reads the face's current size, so it is used only before the next size change.
    EXPECT_EQ(metrics.m_ascender, pixel.ascender / 64.0f);
    EXPECT_EQ(metrics.m_descender, pixel.descender / 64.0f);
    // The descender lies below the baseline and keeps FreeType's negative sign; code that adds up
    // a line height must not treat it as a positive depth.
    EXPECT_LT(metrics.m_descender, 0.0f);
    EXPECT_EQ(metrics.m_height, pixel.height / 64.0f);
    EXPECT_EQ(metrics.m_maxAdvance, pixel.max_advance / 64.0f);

    // 12.9 points: 825 in 26.6 at 96 dpi, the same as FreeType's own call on a twin face.
    EXPECT_TRUE(qor_system_setCharSize(face, 12.9f));
    // The twin is a separate face, so setting its size cannot disturb the one under test. The
    // value is 12.9 * 64 = 825.6, cut to 825, and at 96 dpi it comes to 825 * 96 / 72 = 1100 in
    // 26.6, about 17.2 pixels.
    FT_Face twin = ftFace(qor::openBuiltInFontFace("Liberation Sans Regular"));
    ASSERT_EQ(FT_Set_Char_Size(twin, 825, 825, 96, 96), 0);
    EXPECT_EQ(ftFace(face)->size->metrics.y_ppem, twin->size->metrics.y_ppem);
    // y_ppem holds whole pixels and can hide a small difference in the request; the scale is the
    // finer figure.
    EXPECT_EQ(ftFace(face)->size->metrics.y_scale, twin->size->metrics.y_scale);
    EXPECT_TRUE(qor_system_getFontSizeMetrics(face, metrics));
    EXPECT_EQ(metrics.m_ascender, twin->size->metrics.ascender / 64.0f);
    EXPECT_EQ(metrics.m_height, twin->size->metrics.height / 64.0f);
    qor_system_deleteFontFace(twin);

    // Sizes no integer of the request holds: FreeType's invalid-argument refusal, size kept.
    LogCapture log;
    // Remembered so that the check after the loop can show that six refused calls left the earlier
    // size in force.
    FT_Fixed scale = ftFace(face)->size->metrics.y_scale;
    for (float size : {-1.0f, std::nanf(""), 1e30f}) {
        EXPECT_FALSE(qor_system_setFontSize(face, size)) << size;
        EXPECT_FALSE(qor_system_setCharSize(face, size)) << size;
    }
    EXPECT_EQ(ftFace(face)->size->metrics.y_scale, scale);
    // Each of the three bad sizes logs exactly one line per service, so neither service drops a
    // refusal or reports it twice.
    EXPECT_EQ(log.countLines("bool_t qor::extern_setFontSize(FontFace, float): Unable to set font size to"), 3u);
    EXPECT_EQ(log.countLines("bool_t qor::extern_setCharSize(FontFace, float): Unable to set char size to"), 3u);
    EXPECT_TRUE(log.hasLine({"Unable to set font size to -1.000000 with error:6"}));
    // The two services log different figures for the same request: setFontSize prints the float it
    // was given, setCharSize prints the 26.6 value, here -1 * 64 = -64.
    EXPECT_TRUE(log.hasLine({"Unable to set char size to -64 with error:6"}));
    qor_system_deleteFontFace(face);
}

// Every reader of a face's size refuses a face that has none.
TEST_F(SystemFonts, FaceWithoutSizeIsRefused)
{
    qor::FontFace face = qor::openBuiltInFontFace("Liberation Sans Regular");
    ASSERT_NE(face, nullptr);
    // Destroying the face's only size leaves its size pointer null, which the next line confirms.
    // This is how a live face comes to have no size, a state that a null check on the handle alone
    // would miss.
    ASSERT_EQ(FT_Done_Size(ftFace(face)->size), 0);
    ASSERT_EQ(ftFace(face)->size, nullptr);
    LogCapture log;
    // Recognisable values: m_height still being 3 after the refusal shows the output was left as
    // it was.
    qor::FontSizeMetrics metrics = {1, 2, 3, 4};
    EXPECT_FALSE(qor_system_getFontSizeMetrics(face, metrics));
    EXPECT_EQ(metrics.m_height, 3.0f);
    EXPECT_TRUE(log.hasLine({"WARNING", "bool_t qor::extern_getFontSizeMetrics(FontFace, FontSizeMetrics&)",
                             "Unable to get font size metrics: the face has no size"}));
    EXPECT_FALSE(qor_system_setFontSize(face, 12));
    EXPECT_TRUE(log.hasLine({"WARNING", "Unable to set font size to 12.000000 with error:36"}));
    EXPECT_FALSE(qor_system_setCharSize(face, 12));
    // The request is logged in 26.6, 12 * 64 = 768. Error 36 is FreeType's invalid size handle, so
    // FreeType itself refuses the call.
    EXPECT_TRUE(log.hasLine({"WARNING", "Unable to set char size to 768 with error:36"}));
    EXPECT_EQ(qor_system_convertGlyphToBitmap(face, 'A', 0), nullptr);
    EXPECT_TRUE(log.hasLine({"WARNING", "Unable to load glyph for charCode:65 with error:"}));
    // Deletion must still work without a size, or such a face could not be given back.
    EXPECT_TRUE(qor_system_deleteFontFace(face));
}

// Cairo keeps faces in its caches past the devices that made them, and so past the end of the
// library that opened them: such a face stays whole, and the faces of a library started anew are
// new faces beside it (once, a new face came at a dead face's address, and cairo's cache deleted
// it through the old face's handle).
TEST_F(SystemFonts, FacesOutliveTheLibraryThatOpenedThem)
{
    qor::FontFace held = qor::openBuiltInFontFace("Liberation Sans Regular");
    ASSERT_NE(held, nullptr);
    // The held face is left open on purpose while its library is shut down; everything done with
    // it below happens after that point.
    deinitializeFreeType();
    ASSERT_TRUE(initializeFreeType());
    qor::FontFace fresh = qor::openBuiltInFontFace("Liberation Sans Regular");
    ASSERT_NE(fresh, nullptr);
    // The held face still occupies its memory, so the new face cannot come at the same address.
    EXPECT_NE(fresh, held);
    LogCapture log;
    qor::FontSizeMetrics metrics;
    EXPECT_TRUE(qor_system_setFontSize(held, 20));
    EXPECT_TRUE(qor_system_getFontSizeMetrics(held, metrics));
    // The line height is larger than the nominal size, so size 20 gives more than 20. Size 12 on
    // the fresh face must land between 12 and 20, which it could not do if the two faces shared a
    // size.
    EXPECT_GT(metrics.m_height, 20.0f);
    // The old face is deleted while the new one is in use, and the new one must still take a size
    // and report its metrics afterwards.
    EXPECT_TRUE(qor_system_deleteFontFace(held));
    EXPECT_TRUE(qor_system_setFontSize(fresh, 12));
    EXPECT_TRUE(qor_system_getFontSizeMetrics(fresh, metrics));
    EXPECT_GT(metrics.m_height, 12.0f);
    EXPECT_LT(metrics.m_height, 20.0f);
    EXPECT_TRUE(qor_system_deleteFontFace(fresh));
    EXPECT_EQ(log.text(), "");
}

TEST_F(SystemFonts, NullFaceAnswersFalseWithoutLogging)
{
    LogCapture log;
    qor::FontSizeMetrics metrics = {1, 2, 3, 4};
    // For a null face these calls report failure through the return value alone, unlike a face
    // without a size, which also logs a warning.
    EXPECT_FALSE(qor_system_setFontSize(nullptr, 12));
    EXPECT_FALSE(qor_system_setCharSize(nullptr, 12));
    EXPECT_FALSE(qor_system_getFontSizeMetrics(nullptr, metrics));
    EXPECT_EQ(metrics.m_height, 3.0f);
    EXPECT_EQ(qor_system_convertGlyphToBitmap(nullptr, 'A', 1), nullptr);
    EXPECT_EQ(log.text(), "");
}

TEST_F(SystemFonts, RequestWithoutFreeTypeStopsTheProcess)
{
    // The statement runs in a child process, so shutting FreeType down there leaves the library of
    // the other tests alone. The log is pointed at stderr because the death test matches its
    // pattern against that stream. Exit code 1 shows that the assertion ends the process by
    // exiting, not by a signal.
    EXPECT_EXIT(
        {
            qor_getApplicationData()->m_logFile = stderr;
            deinitializeFreeType();
            qor_system_createFontFaceFromDescription(qor::FontDescription());
        },
        testing::ExitedWithCode(1), "assert\\(ftLibraryObject != NULL\\)");
}

} // namespace

} // namespace systemFontTests
