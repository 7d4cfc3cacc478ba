// Draws laid-out pages on a printer: the drawing's objects only, clipped to the space inside the margins,
// and on tiles the marks by which they are put together.
#pragma once

#include <string>
#include <vector>

#include "output/print/page_tiling.h"

class QPainter;
class QPrinter;

namespace tavrix {

enum class PageKind { Fitted, Tile, MarkedTile };

/// Draws one page on a painter whose device units are `dotsPerInch` from the paper's top left corner.
void DrawPrintedPage(QPainter& painter, const PrintedPage& page, const PrintParamBlock& params,
                     double dotsPerInch, PageKind kind);

/// Corner angles and a tick at the middle of each side, just inside the tile.
void DrawTileMarks(QPainter& painter, const ViewRecord& view, const Box& tile, double penWidth);

/// Prints the pages as one job. A printer error stops the job and is reported; so does the user.
bool PrintPages(QPrinter& printer, const std::vector<PrintedPage>& pages, const PrintParamBlock& params,
                PageKind kind, const std::string& documentName);

}  // namespace tavrix
