// The keyboard as the game knows it: a typed character, Enter (13),
// backspace (8), Escape (27), and the extended keys as 27 followed by the PC
// scan code. The browser's own use of these keys (F5 reloads, F1 helps,
// the cursor keys scroll) gives way while the screen has the keyboard.
export const KeyChar = 0x100000;

const scanCodes = {
  F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
  Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
  End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
};

// What the function keys type at the prompt: a text with a space leaves the
// line open, the others play at once (as the game's line editor has them).
export const FunctionKeyCommands = {
  F1: 'GET ', F2: 'DROP ', F3: 'EXAMINE ', F4: 'READ ', F5: 'OPEN ',
  F6: 'CLOSE ', F7: 'INVENTORY', F8: 'LOOK', F9: 'SCORE', F10: 'HELP',
};

// Ctrl-Z and Ctrl-Y: the game's undo and redo at the prompt.
export const CtrlZ = 26;
export const CtrlY = 25;

// The undo or redo key of a keydown event, or null.
export function undoKeyOf(event) {
  if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return null;
  if (event.key === 'z' || event.key === 'Z') return CtrlZ;
  if (event.key === 'y' || event.key === 'Y') return CtrlY;
  return null;
}

// The key numbers of a keydown event, or null for a key the game leaves to
// the browser (with Ctrl, Alt or Meta, Tab, F11, F12), but for Ctrl-Z and
// Ctrl-Y.
export function keysOf(event) {
  const undo = undoKeyOf(event);
  if (undo) return [undo];
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (event.key in scanCodes) return [27, scanCodes[event.key]];
  switch (event.key) {
    case 'Enter': return [13];
    case 'Backspace': return [8];
    case 'Escape': return [27];
    default: break;
  }
  return textKeys(event.key.length <= 2 && [...event.key].length === 1 ? event.key : '');
}

// The key numbers of typed text ("\r", "\n" and "\r\n" are Enter), a
// character a key: one pass over the text's UTF-16 units (a paste of
// thousands of lines makes no string or iterator a character).
export function textKeys(text) {
  const keys = [];
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    if (unit === 13 || unit === 10) {
      keys.push(13);
      if (unit === 13 && text.charCodeAt(i + 1) === 10) ++i;
    } else {
      const code = text.codePointAt(i);
      keys.push(KeyChar + code);
      if (code > 0xffff) ++i;
    }
  }
  return keys.length ? keys : null;
}
