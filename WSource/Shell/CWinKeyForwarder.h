// What an in-place editor registered with the application offers the key filter: the page
// object that owns the editor is told of Enter and Escape, so that it accepts or cancels the
// edited value.
#pragma once

class CWinKeyForwarder {
public:
    virtual ~CWinKeyForwarder() = default;
    // Passes the key (virtual-key code: 13 Enter, 27 Escape) to the editor's owner.
    virtual void ForwardKey(int virtualKey) = 0;
};
