#pragma once
// The width a table header's section needs to show its title whole, in the
// semi-bold face and with the padding the style sheet gives it.

class QHeaderView;

namespace boxvane::screens {

// At least the header's own size hint for `section`; more when the styled
// title needs it. The header is polished first, since its face and padding
// come from the style sheet.
int headerRoom(QHeaderView& header, int section);

// Widens every section narrower than its headerRoom(); stretched sections
// are left to the header.
void giveHeadersRoom(QHeaderView& header);

}  // namespace boxvane::screens
