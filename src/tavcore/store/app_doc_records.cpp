/*
 * Bundles pointers to the application and document states, not copies.
 */
#include "tavcore/document.h"

namespace tavrix {

AppDocRecords GetAppDocRecords() {
    return {&AppState(), &DocState()};
}

}  // namespace tavrix
