// Linked after the rest of prismrow.js, before the program is instantiated. Asyncify's
// glue wraps every export so that it knows which one to call again to rewind a stack and
// where an unwinding stack ends. Only the outermost export of a stack needs that: one
// called while another runs (the table call behind every call made inside a try or with
// destructors pending, and the stack save before it) is rewound from the outer one, and
// its unwinding ends there too, so it is called straight. A tenth of the list's repaint.
(function () {
    var wrap = Asyncify.instrumentWasmExports;
    Asyncify.instrumentWasmExports = function (exports) {
        var outermost = wrap(exports);
        var chosen = {};
        Object.keys(outermost).forEach(function (name) {
            var direct = exports[name], wrapped = outermost[name];
            chosen[name] = typeof direct != 'function' ? direct : function () {
                if (Asyncify.exportCallStack.length)
                    return direct.apply(null, arguments);
                return wrapped.apply(null, arguments);
            };
        });
        return chosen;
    };
})();
