// The page's one message (a fault, a refused file): shown until it is
// dismissed, the next command is played or the next game starts.

export function showMessage(page, text) {
  page.message = text;
  const element = document.getElementById('message');
  element.hidden = false;
  document.getElementById('message-text').textContent = text;
}

export function clearMessage(page) {
  page.message = null;
  const element = document.getElementById('message');
  element.hidden = true;
  document.getElementById('message-text').textContent = '';
}
