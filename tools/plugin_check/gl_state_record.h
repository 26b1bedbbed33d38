// The GL state a module must leave as it found it: a record taken before a
// module's call and compared with one taken after, once the host has closed
// the brackets the module left open.
//
// Out of compare: the names of what differs ("GL_LIGHTING", "the model-view
// matrix", ...), empty when nothing does. Needs a current GL context.
#ifndef TOOLS_PLUGIN_CHECK_GL_STATE_RECORD_H
#define TOOLS_PLUGIN_CHECK_GL_STATE_RECORD_H

#include <string>
#include <vector>

struct GlStateRecord {
    std::vector<unsigned char> enabled;  // one per checked capability
    std::vector<int> integers;           // one per checked integer state
    std::vector<float> floats;           // colours, matrices, sizes

    static GlStateRecord take();
    std::vector<std::string> differences_from(const GlStateRecord& before) const;
};

#endif
