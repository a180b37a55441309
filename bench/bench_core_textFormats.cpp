// The text formats: XML parse side by side with pugixml and JSON parse with RapidJSON on the same
// documents (RapidJSON gets the members wrapped in braces), then save and load of a recorded-events
// document of 10^5 events (six Int32 values each) in XML, JSON and raw.
#include "bench_support.h"
#include "qor_api_core.h"
#include "qor_applicationData.h"
#include "qor_fileContainer.h"
#include "qor_json.h"
#include "qor_object.h"
#include "qor_xml.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// ---- documents for the parsers: a catalog of items, each with attributes and a child list, in
// the layout the project's serializers write

// Item counts of the catalogs; two sizes show how the parse time grows with the document.
const int SMALL_CATALOG = 5000;
// Four times the small catalog, so a parser that scales linearly should take about four times as
// long.
const int LARGE_CATALOG = 20000;

// Item 1234 gets id 1234, the name item-1234, weight 234.25 and the tags 1234 1235 1236.
// makeJsonCatalog derives its numbers the same way, so both formats carry like content.
std::string makeXmlCatalog(int items)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<fileObject class=\"Catalog\" version=\"100\">\n"
                           "    <items>\n";
    // Holds one whole item. With five-digit indexes an item stays below 200 characters; a longer
    // layout would be cut off by snprintf without an error and give a malformed document.
    char line[256];
    for (int index = 0; index < items; ++index) {
        // The &amp; gives the parsers an entity to decode in each label; the JSON catalog has
        // escaped quotes in the same place.
        std::snprintf(line, sizeof(line),
                      "        <item id=\"%d\" name=\"item-%d\" weight=\"%d.25\">\n"
                      "            <tags> %d %d %d </tags>\n"
                      "            <label> \"caption &amp; %d\" </label>\n"
                      "        </item>\n",
                      index, index, index % 1000, index, index + 1, index + 2, index);
        document += line;
    }
    document += "    </items>\n</fileObject>";
    return document;
}

// Returns a bare "fileObject" member without enclosing braces, which is the form the qor parser is
// given. On its own it is not a complete JSON document for a standard parser.
std::string makeJsonCatalog(int items)
{
    std::string document = "\"fileObject\":{\"class\":\"Catalog\", \"version\":100, \n    \"items\":[";
    char line[256];
    for (int index = 0; index < items; ++index) {
        // The separator is written in front of each item except the first, so no comma trails the
        // last one.
        std::snprintf(line, sizeof(line),
                      "%s\n        {\"id\":%d, \"name\":\"item-%d\", \"weight\":%d.25, \n"
                      "            \"tags\":[%d, %d, %d], \n"
                      "            \"label\":\"caption \\\"%d\\\"\"}",
                      index == 0 ? "" : ",", index, index, index % 1000, index, index + 1, index + 2, index);
        document += line;
    }
    document += "\n    ]}";
    return document;
}

// Every parse bench parses its document once before timing: a large document's first parse pays
// for the heap's first growth (page faults), which would otherwise dominate when a size runs only
// a few iterations and make the large size look super-linear.
template <typename Parse>
void timeParses(benchmark::State& state, size_t bytes, Parse parse)
{
    if (!parse()) state.SkipWithError("parse failed");
    for (auto _ : state)
        if (!parse()) state.SkipWithError("parse failed");
    // bytes is the size of one document, so this reports throughput, which makes the two catalog
    // sizes directly comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Works for any Parser with setInputData, parse and getElementTree. Parser and input array are
// created and destroyed within each call, so setup and freeing of the tree are part of the
// measured time.
template <typename Parser>
void parseWithQor(benchmark::State& state, const std::string& text)
{
    timeParses(state, text.size(), [&] {
        qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
        // The same text is parsed again in each iteration, so despite the const_cast its bytes
        // must stay unchanged. It also has to outlive the parser, which the caller's string does.
        input->bindFixedSizeData(const_cast<char*>(text.data()), text.size());
        Parser parser;
        parser.setInputData(input);
        // Gives up the reference held here once the parser has been given the array; input is not
        // used after this.
        input->release();
        const bool parsed = parser.parse() && parser.getElementTree() != nullptr;
        benchmark::DoNotOptimize(parser.getElementTree());
        return parsed;
    });
}

void BM_qorXmlParse(benchmark::State& state)
{
    // The catalog is a temporary that lives until the call returns, so it is built once, outside
    // the timing, and stays valid for all parses.
    parseWithQor<qor::XmlParser>(state, makeXmlCatalog(static_cast<int>(state.range(0))));
}

void BM_pugixmlParse(benchmark::State& state)
{
    const std::string text = makeXmlCatalog(static_cast<int>(state.range(0)));
    timeParses(state, text.size(), [&] {
        pugi::xml_document document;
        // load_buffer works on its own copy of the text, so the source stays intact for the next
        // iteration, and the time of that copy is included.
        const bool parsed = document.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(document.first_child());
        return parsed;
    });
}

void BM_qorJsonParse(benchmark::State& state)
{
    parseWithQor<qor::JsonParser>(state, makeJsonCatalog(static_cast<int>(state.range(0))));
}

void BM_rapidjsonParse(benchmark::State& state)
{
    const std::string members = makeJsonCatalog(static_cast<int>(state.range(0)));
    const std::string text = "{" + members + "}";
    // Counts members.size() and not text.size(), so the two added braces stay out of the
    // throughput and the byte count matches that of BM_qorJsonParse.
    timeParses(state, members.size(), [&] {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.MemberCount());
        return !document.HasParseError();
    });
}

// ---- save and load of the recorded events

const uint32_t EVENT_COUNT = 100000;
// The events lie flat in one array: event e occupies elements 6e to 6e + 5, and 100000 events make
// 600000 values.
const uint32_t VALUES_PER_EVENT = 6;

// The application's recorded mouse events: a frame rate and six Int32 values per event.
class RecordedEvents : public qor::Object {
public:
    static const qor::String& className()
    {
        static const qor::String name("Events");
        return name;
    }
    const qor::String& getClassName() const override { return className(); }

    // With headerPass set this declares the two fields; otherwise it writes their values.
    // runWritePasses calls the lambda with the pass to handle, so the lambda may run more than
    // once and must write each value only in its own pass. The base class part comes first, and a
    // result of 0 reports failure.
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        static const qor::String framerate("framerate"), mouseEvents("mouseEvents");
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, flag)) return bool_t(0);
            if (headerPass)
                return bool_t(serializer->writeHeaderSingleUInt32Variable(framerate, m_framerate, flag) &&
                              serializer->writeHeaderMultipleInt32Variables(mouseEvents, eventValueCount(),
                                                                            m_events.getData(), flag));
            // Called whichever value pass is running, with propertyPass handed on, while the
            // events below are written in the element pass only. Returning 1 before them means
            // there is nothing more to do in this pass, not that something failed.
            if (!qor::writeSingleUInt32Field(serializer, framerate, m_framerate, propertyPass, 0, flag)) return bool_t(0);
            if (!qor::isElementPass(propertyPass)) return bool_t(1);
            return serializer->writeMultipleInt32Variables(mouseEvents, eventValueCount(), m_events.getData(),
                                                           VALUES_PER_EVENT, 0, nullptr);
        });
    }

    // Reads the base class part, then the fields under the names used for writing, and stops at
    // the first read that fails. BM_loadEvents checks the number of values afterwards.
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        bool_t found = 0;
        return Object::readSerialized_This(deserializer) &&
               deserializer->readSingleUInt32Variable("framerate", found, m_framerate, nullptr) &&
               deserializer->readMultipleInt32Variables("mouseEvents", found, m_events, nullptr);
    }

    // Counts Int32 values, not events: 600000 for a full recording.
    uint32_t eventValueCount() const { return static_cast<uint32_t>(m_events.getSize()); }

    uint32_t m_framerate = 60;
    qor::Array<int32_t> m_events;
};

// The started core with the events class registered.
void startCore()
{
    // Loading has to create a RecordedEvents from the class stored in the document, so the class
    // is registered before any load.
    benchSupport::startCore([] { qor_addObjectAllocator<RecordedEvents>(); });
}

// The caller owns the returned object and must release it. The values are computed from the event
// number, so each run saves the same data: event 300 becomes 180, 660, 0, 0, 0, 4800.
RecordedEvents* newRecording()
{
    RecordedEvents* events = new RecordedEvents();
    for (uint32_t event = 0; event < EVENT_COUNT; ++event) {
        // x, y, button, state, key, time: the values a recording holds.
        const int32_t values[VALUES_PER_EVENT] = {static_cast<int32_t>(event * 7 % 1920), static_cast<int32_t>(event * 13 % 1080),
                                                  static_cast<int32_t>(event % 3), static_cast<int32_t>(event % 2), 0,
                                                  static_cast<int32_t>(event * 16)};
        events->m_events.pushBackRange(values, VALUES_PER_EVENT);
    }
    return events;
}

void BM_saveEvents(benchmark::State& state, const char* format)
{
    startCore();
    RecordedEvents* events = newRecording();
    size_t size = 0;
    for (auto _ : state) {
        // A new array each time, so its growth during the save is part of the measurement.
        qor::Array<unsigned char> data;
        if (!qor_saveToData(events, data, format, 0, "")) state.SkipWithError("save failed");
        size = data.getSize();
        benchmark::DoNotOptimize(data.getData());
    }
    events->release();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * EVENT_COUNT));
    state.counters["documentBytes"] = static_cast<double>(size);
}

void BM_loadEvents(benchmark::State& state, const char* format)
{
    startCore();
    RecordedEvents* events = newRecording();
    qor::Array<unsigned char> data;
    if (!qor_saveToData(events, data, format, 0, "")) state.SkipWithError("save failed");
    // The recording was needed only to produce data; the loop works on the saved bytes alone.
    events->release();
    for (auto _ : state) {
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        // The cast gives null both for a failed load and for an object of another class, so the
        // one test below covers both cases.
        RecordedEvents* read = dynamic_cast<RecordedEvents*>(loaded);
        if (read == nullptr || read->eventValueCount() != EVENT_COUNT * VALUES_PER_EVENT) {
            state.SkipWithError("load failed");
        }
        // Released through loaded and not read, so an object of an unexpected class is freed too.
        // This happens inside the loop, so freeing the object is timed with the load.
        if (loaded != nullptr) loaded->release();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * EVENT_COUNT));
}

// The Arg value reaches the benchmark as state.range(0), the number of catalog items.
BENCHMARK(BM_qorXmlParse)->Arg(SMALL_CATALOG)->Arg(LARGE_CATALOG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pugixmlParse)->Arg(SMALL_CATALOG)->Arg(LARGE_CATALOG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qorJsonParse)->Arg(SMALL_CATALOG)->Arg(LARGE_CATALOG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rapidjsonParse)->Arg(SMALL_CATALOG)->Arg(LARGE_CATALOG)->Unit(benchmark::kMillisecond);
// The second argument only labels the case in the results; the string after it is what arrives as
// format.
BENCHMARK_CAPTURE(BM_saveEvents, xml, "xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_saveEvents, json, "json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_saveEvents, raw, "raw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_loadEvents, xml, "xml")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_loadEvents, json, "json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_loadEvents, raw, "raw")->Unit(benchmark::kMillisecond);

} // namespace
