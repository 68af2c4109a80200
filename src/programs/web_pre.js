// Put at the start of laborion.js: the program runs only on the page page.js has set up.
// Without it (page.js missing or broken, which the page's watchdog tells) the program would
// fetch its WebAssembly once more by itself and draw behind the notice.
if (!Module['instantiateWasm']) throw new Error('page.js has not set the program up');
