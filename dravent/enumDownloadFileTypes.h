// The kinds of download a caller can ask for, as the type library publishes them.
#pragma once

namespace dravent {

enum enumDownloadFileTypes : int {
    dftFile = 1,      // into a temporary file; the value is the file's path
    dftPicture = 2,   // a picture
    dftPicture16 = 3, // a picture
    dftPicture32 = 4, // a picture
    dftByteArray = 5, // the bytes themselves
};

} // namespace dravent
