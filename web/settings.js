// The player's settings (state.js: Settings), remembered in the browser's
// localStorage. A setting never chosen is null: the page decides.
const StorageKey = 'talvo.settings';

/** @returns {import('./state.js').Settings} */
export function loadSettings() {
  const settings = { view: null, textSize: null, theme: null };
  try {
    const stored = JSON.parse(localStorage.getItem(StorageKey) || '{}');
    if (stored.view === 'screen' || stored.view === 'reader') settings.view = stored.view;
    if (Number.isFinite(stored.textSize)) settings.textSize = stored.textSize;
    if (['game', 'light', 'dark', 'contrast'].includes(stored.theme)) settings.theme = stored.theme;
  } catch { /* none remembered, or storage is off */ }
  return settings;
}

export function saveSettings(settings) {
  try {
    localStorage.setItem(StorageKey, JSON.stringify(settings));
  } catch { /* storage is off: the choice lasts as long as the page */ }
}
