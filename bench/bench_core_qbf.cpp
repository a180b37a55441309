// qbf write and read of 10^5 records, side by side with msgpack-c on the same values. qbf names
// each field once in its schema and reads by name; msgpack gets each record as a positional array
// (its most compact form), so the comparison favours msgpack on size.
#include "qor_qbf.h"

#include <benchmark/benchmark.h>
#include <msgpack.h>

#include <cstdio>
#include <vector>

namespace {

// Times the writing and reading of one array of samples through two encoders, qbf and msgpack-c.
// makeSamples builds the same values on every call, and each BM_ function calls it before its
// timed loop, so only encoding or decoding is measured. The write functions turn the samples into
// one payload and return its size. The read functions check what they decode, fill a vector of
// samples and return false on failure, which the benchmark reports as an error. The fields are
// listed separately in each write and read function, so a change to Sample has to be made in all
// of them.
const uint32_t RECORD_COUNT = 100000;

// The member order is also the msgpack order: writeMsgpack packs the fields as elements 0 to 5 and
// readMsgpack picks them by that index. qbf finds them by name instead.
struct Sample {
    uint32_t id;
    int32_t x;
    double weight;
    float ratio;
    uint8_t flags;
    qor::String name;
};

// The field and structure names, made once: a name is a const String& on every call.
struct Names {
    qor::String records{"records"}, sample{"Sample"}, id{"id"}, x{"x"}, weight{"weight"}, ratio{"ratio"},
        flags{"flags"}, name{"name"};
};
const Names& names()
{
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid and no name string is constructed again in the timed loops.
    static const Names instance;
    return instance;
}

std::vector<Sample> makeSamples()
{
    std::vector<Sample> samples(RECORD_COUNT);
    char text[32];
    for (uint32_t index = 0; index < RECORD_COUNT; ++index) {
        Sample& sample = samples[index];
        // The unsigned product wraps modulo 2^32 and the multiplier is odd, so all ids differ:
        // index 1 gives 2654435761 and index 2 gives 1013904226. Ids spread over the whole 32-bit
        // range keep msgpack from storing most of them in its short integer forms.
        sample.id = index * 2654435761u;
        // Runs from -1000 to 999 and repeats every 2000 records. The cast comes before the
        // subtraction because index is unsigned: for index 0, 0 - 1000 would otherwise wrap to a
        // large positive number.
        sample.x = static_cast<int32_t>(index % 2000) - 1000;
        // Steps of 1/8 are exact in binary, so no rounding enters here: index 0 gives -3.5 and
        // index 28 gives 0.
        sample.weight = index * 0.125 - 3.5;
        sample.ratio = static_cast<float>(index % 97) / 7.0f;
        sample.flags = static_cast<uint8_t>(index & 0xFF);
        // The longest text is "item-99999", ten characters and the terminating null, well within
        // the buffer.
        std::snprintf(text, sizeof(text), "item-%u", index);
        sample.name = text;
    }
    return samples;
}

// ---- qbf

void writeSampleFields(qor::ISerializer* s, const Sample& sample)
{
    const Names& n = names();
    // The names, types and order match the structure that writeQbf declares in its header; a field
    // added here needs a declaration there and a read in readQbf.
    s->writeSingleUInt32Variable(n.id, sample.id, 0, 0, nullptr);
    s->writeSingleInt32Variable(n.x, sample.x, 0, 0, nullptr);
    s->writeSingleDoubleVariable(n.weight, sample.weight, 0, nullptr);
    s->writeSingleFloatVariable(n.ratio, sample.ratio, 0, nullptr);
    s->writeSingleUInt8Variable(n.flags, sample.flags, 0, 0, nullptr);
    s->writeSingleStringVariable(n.name, sample.name, 0, nullptr);
}

// One payload: the schema, then the array of records. Returns the payload size; the payload is
// copied out only when `out` is given (msgpack's write leaves its payload in its buffer too).
size_t writeQbf(const std::vector<Sample>& samples, std::vector<unsigned char>* out)
{
    const Names& n = names();
    qor::QbfSerializer serializer;
    serializer.begin();
    serializer.beginWriteHeader();
    // Declares "records" as an array of structures and names the structure type; the block that
    // follows describes that type under the same name.
    serializer.writeHeaderVariable(n.records, qor::RAW_TYPE_MULTIPLE, qor::RAW_TYPE_STRUCTURE, n.sample);
    serializer.beginWriteHeaderStructure(n.sample);
    bool_t flag = 0;
    // The header calls take a value along with the name, and the first sample supplies it. samples
    // must therefore hold at least one element.
    const Sample& first = samples[0];
    serializer.writeHeaderSingleUInt32Variable(n.id, first.id, flag);
    serializer.writeHeaderSingleInt32Variable(n.x, first.x, flag);
    serializer.writeHeaderSingleDoubleVariable(n.weight, first.weight, flag);
    serializer.writeHeaderSingleFloatVariable(n.ratio, first.ratio, flag);
    serializer.writeHeaderSingleUInt8Variable(n.flags, first.flags, flag);
    serializer.writeHeaderSingleStringVariable(n.name, first.name, flag);
    serializer.endWriteHeaderStructure();
    serializer.endWriteHeader();

    // The element count goes in before the elements, as 32 bits, so the loop has to write exactly
    // samples.size() items, each between its own begin and end call.
    serializer.beginWriteMultipleVariables(n.records, static_cast<uint32_t>(samples.size()), qor::RAW_TYPE_STRUCTURE);
    for (uint32_t index = 0; index < samples.size(); ++index) {
        serializer.beginWriteVariableItem(index);
        writeSampleFields(&serializer, samples[index]);
        serializer.endWriteVariableItem();
    }
    serializer.endWriteMultipleVariables();
    // Size and bytes are fetched, and copied if wanted, before end() closes the serializer.
    const size_t size = serializer.getOutputSize();
    if (out != nullptr) {
        const unsigned char* data = static_cast<const unsigned char*>(serializer.getOutputData());
        out->assign(data, data + size);
    }
    serializer.end();
    return size;
}

// Returns true only if the payload opens, the array and each item are found, and each field read
// succeeds. samples is resized to the count held in the payload, so on failure it may be left
// partly filled.
bool readQbf(const std::vector<unsigned char>& payload, std::vector<Sample>& samples)
{
    const Names& n = names();
    qor::QbfDeserializer deserializer;
    if (!deserializer.begin(payload.data(), payload.size())) return false;
    bool_t found = 0;
    // Filled when the array is opened and handed back to endReadMultipleVariables when it is
    // closed.
    uint8_t itemType = 0;
    bool ok = deserializer.beginReadMultipleVariables(n.records, found, &itemType) && found;
    if (ok) {
        const uint32_t count = deserializer.getLastCount();
        // The benchmark passes the same vector each time, so after the first iteration the size
        // already fits and the records are overwritten in place.
        samples.resize(count);
        for (uint32_t index = 0; index < count && ok; ++index) {
            ok = deserializer.beginReadSingleVariableItem(index, found) && found;
            // An item that did not open is left without the matching end call. When a field read
            // fails instead, the item is open, so the end call below still runs and the loop
            // condition then stops the loop.
            if (!ok) break;
            Sample& sample = samples[index];
            ok = deserializer.readSingleUInt32Variable(n.id, found, sample.id, nullptr) &&
                 deserializer.readSingleInt32Variable(n.x, found, sample.x, nullptr) &&
                 deserializer.readSingleDoubleVariable(n.weight, found, sample.weight, nullptr) &&
                 deserializer.readSingleFloatVariable(n.ratio, found, sample.ratio, nullptr) &&
                 deserializer.readSingleUInt8Variable(n.flags, found, sample.flags, nullptr) &&
                 deserializer.readSingleStringVariable(n.name, found, sample.name, nullptr);
            deserializer.endReadSingleVariableItem();
        }
        // Reached after a failed item as well, because the array itself was opened.
        deserializer.endReadMultipleVariables(itemType);
    }
    deserializer.end();
    return ok;
}

// ---- msgpack-c: an array of [id, x, weight, ratio, flags, name] arrays

size_t writeMsgpack(const std::vector<Sample>& samples, msgpack_sbuffer& buffer)
{
    // Clearing resets the size but keeps the allocated memory, so after the first call the buffer
    // no longer has to grow. writeQbf, in contrast, starts with a new serializer on each call.
    msgpack_sbuffer_clear(&buffer);
    msgpack_packer packer;
    msgpack_packer_init(&packer, &buffer, msgpack_sbuffer_write);
    msgpack_pack_array(&packer, samples.size());
    for (const Sample& sample : samples) {
        // The packer does not compare this count with what follows. It must equal the number of
        // values packed below, or a reader would take the next record's data as part of this one.
        msgpack_pack_array(&packer, 6);
        msgpack_pack_uint32(&packer, sample.id);
        msgpack_pack_int32(&packer, sample.x);
        msgpack_pack_double(&packer, sample.weight);
        msgpack_pack_float(&packer, sample.ratio);
        msgpack_pack_uint8(&packer, sample.flags);
        const size_t length = sample.name.getLength();
        // A string is packed in two steps, first the length and then exactly that many bytes,
        // without a terminating null.
        msgpack_pack_str(&packer, length);
        msgpack_pack_str_body(&packer, sample.name.m_data, length);
    }
    return buffer.size;
}

// msgpack types an unpacked integer by its sign, not by the function that packed it: x = -1000
// arrives as a negative integer and x = 5 as a positive one, so both kinds must be accepted. value
// is left alone when false is returned.
bool readInteger(const msgpack_object& object, int64_t& value)
{
    if (object.type == MSGPACK_OBJECT_POSITIVE_INTEGER) value = static_cast<int64_t>(object.via.u64);
    else if (object.type == MSGPACK_OBJECT_NEGATIVE_INTEGER) value = object.via.i64;
    else return false;
    return true;
}

bool readMsgpack(const msgpack_sbuffer& buffer, std::vector<Sample>& samples)
{
    msgpack_unpacked unpacked;
    // Done before anything can fail, so the single destroy call at the end is valid on every path.
    msgpack_unpacked_init(&unpacked);
    size_t offset = 0;
    // Unpacks the whole payload at once into a tree of objects; the loop below then copies that
    // tree into the samples.
    bool ok = msgpack_unpack_next(&unpacked, buffer.data, buffer.size, &offset) == MSGPACK_UNPACK_SUCCESS &&
              unpacked.data.type == MSGPACK_OBJECT_ARRAY;
    if (ok) {
        const msgpack_object_array& records = unpacked.data.via.array;
        samples.resize(records.size);
        for (uint32_t index = 0; index < records.size && ok; ++index) {
            const msgpack_object& record = records.ptr[index];
            ok = record.type == MSGPACK_OBJECT_ARRAY && record.via.array.size == 6;
            if (!ok) break;
            const msgpack_object* fields = record.via.array.ptr;
            Sample& sample = samples[index];
            int64_t id = 0, x = 0, flags = 0;
            // All six types are checked before a union member is read for the sample, because via
            // holds only the member that matches the type.
            ok = readInteger(fields[0], id) && readInteger(fields[1], x) && readInteger(fields[4], flags) &&
                 fields[2].type == MSGPACK_OBJECT_FLOAT64 && fields[3].type == MSGPACK_OBJECT_FLOAT32 &&
                 fields[5].type == MSGPACK_OBJECT_STR;
            if (!ok) break;
            sample.id = static_cast<uint32_t>(id);
            sample.x = static_cast<int32_t>(x);
            sample.weight = fields[2].via.f64;
            // msgpack-c keeps a 32-bit float in the f64 member too; only the type tag tells the
            // two apart, hence the cast back.
            sample.ratio = static_cast<float>(fields[3].via.f64);
            sample.flags = static_cast<uint8_t>(flags);
            // The unpacked string is a pointer and a size with no terminating null, so the size
            // has to be passed.
            sample.name.assignUTF8SubString(fields[5].via.str.ptr, fields[5].via.str.size);
        }
    }
    // Frees the object tree, so records and fields must not be used beyond this point.
    msgpack_unpacked_destroy(&unpacked);
    return ok;
}

// ---- benchmarks

void BM_qbfWrite(benchmark::State& state)
{
    const std::vector<Sample> samples = makeSamples();
    size_t payloadSize = 0;
    for (auto _ : state) {
        payloadSize = writeQbf(samples, nullptr);
        benchmark::DoNotOptimize(payloadSize);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RECORD_COUNT));
    // Each iteration encodes the same samples, so the size from the last one holds for all of
    // them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payloadSize));
    state.counters["payloadBytes"] = static_cast<double>(payloadSize);
}

void BM_qbfRead(benchmark::State& state)
{
    const std::vector<Sample> samples = makeSamples();
    std::vector<unsigned char> payload;
    writeQbf(samples, &payload);
    // Declared outside the loop so that its storage is reused and the timing is mostly decoding,
    // not vector growth. BM_msgpackRead does the same.
    std::vector<Sample> readBack;
    for (auto _ : state) {
        if (!readQbf(payload, readBack)) state.SkipWithError("qbf read failed");
        benchmark::DoNotOptimize(readBack.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RECORD_COUNT));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}

void BM_msgpackWrite(benchmark::State& state)
{
    const std::vector<Sample> samples = makeSamples();
    msgpack_sbuffer buffer;
    msgpack_sbuffer_init(&buffer);
    for (auto _ : state) benchmark::DoNotOptimize(writeMsgpack(samples, buffer));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RECORD_COUNT));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size));
    state.counters["payloadBytes"] = static_cast<double>(buffer.size);
    // Comes last because buffer.size is still needed for the rates above.
    msgpack_sbuffer_destroy(&buffer);
}

void BM_msgpackRead(benchmark::State& state)
{
    const std::vector<Sample> samples = makeSamples();
    msgpack_sbuffer buffer;
    msgpack_sbuffer_init(&buffer);
    writeMsgpack(samples, buffer);
    std::vector<Sample> readBack;
    for (auto _ : state) {
        if (!readMsgpack(buffer, readBack)) state.SkipWithError("msgpack read failed");
        benchmark::DoNotOptimize(readBack.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * RECORD_COUNT));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size));
    msgpack_sbuffer_destroy(&buffer);
}

BENCHMARK(BM_qbfWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_msgpackWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_qbfRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_msgpackRead)->Unit(benchmark::kMillisecond);

} // namespace
