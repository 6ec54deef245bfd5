// The page's half of the host, linked into prismrow.js: what PageBridge.h declares,
// handed to the desktop (page/desktop.js), which the page gives the program as
// Module.desktop. Waiting is asynchronous: Asyncify unwinds the program's stack while
// the page runs, and the desktop's wake-up rewinds it.
mergeInto(LibraryManager.library, {
    prismrow_page_wait: function (timeout) {
        return Asyncify.handleSleep(function (wakeUp) {
            Module.desktop.sleep(timeout, wakeUp);
        });
    },
    prismrow_page_event: function (fields) {
        var event = Module.desktop.nextEvent();
        if (!event)
            return 0;
        for (var i = 0; i < 5; ++i)
            HEAP32[(fields >> 2) + i] = event[i] | 0;
        return event[0];
    },
    prismrow_page_now: function () {
        return Module.desktop.now();
    },
    prismrow_page_present: function (rgba, width, height, rects, count) {
        Module.desktop.present(HEAPU8.buffer, rgba, width, height,
            HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
    },
    prismrow_page_started: function (title, color) {
        Module.desktop.started(UTF8ToString(title), color);
    },
    prismrow_page_begin_move: function () {
        Module.desktop.beginMove();
    },
    prismrow_page_set_clipboard: function (text) {
        Module.desktop.setClipboard(UTF8ToString(text));
    },
    prismrow_page_clipboard__deps: ['malloc'],
    prismrow_page_clipboard: function () {
        var text = Module.desktop.clipboard();
        if (text == null)
            return 0;
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    },
    prismrow_page_ended: function (status) {
        Module.desktop.ended(status);
    },
});
