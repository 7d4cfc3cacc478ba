// Any bytes, as a metafile on the clipboard, are refused or become paths and texts of the drawing.
#include "fuzz/sandbox_once.h"
#include "interchange/clipboard/metafile_conversion.h"
#include "tavcore/document.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterSandbox();
    StartDocument(StartColors::None);
    const METAFILEPICT picture = MetafilePictureOf(ByteView(data, size));
    GetMFSizeFromPICT(picture);
    ConvertMFPictToQNL(picture, AtOwnPlace);
    return 0;
}
