// Loads the page's modules, the package among them: where they cannot be
// loaded (the package's files missing, a browser without WebAssembly) the
// page says so instead of loading for ever.
import('./app.js')
  .then(({ start }) => start())
  .catch((error) => {
    const loading = document.getElementById('loading');
    loading.textContent = `The page cannot start: ${error.message}`;
    loading.hidden = false;
  });
