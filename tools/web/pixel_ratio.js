// The canvas's pixels per CSS pixel, as the page decides it (the device's ratio, capped so that a
// frame stays within its budget) instead of the raw devicePixelRatio that SDL would take.
mergeInto(LibraryManager['library'], {
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module['egPixelRatio'] === 'function') return Module['egPixelRatio']();
    return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
  },
});
